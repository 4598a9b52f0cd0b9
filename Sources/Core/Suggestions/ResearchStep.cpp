#include "Core/Suggestions/ResearchStep.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

namespace {

std::optional<QString> stringMember(const JSONValue* object, QStringView key)
{
    const JSONValue* member = object ? object->member(key) : nullptr;
    return member ? member->string() : std::nullopt;
}

std::optional<ResearchStep> find(const JSONValue* body)
{
    auto app = stringMember(body, u"app");
    auto query = stringMember(body, u"query");
    if (!app || !query)
        return std::nullopt;
    return ResearchStep { ResearchStep::Find { std::move(*app), std::move(*query) } };
}

std::optional<ResearchStep> run(const JSONValue* body)
{
    auto action = stringMember(body, u"action");
    if (!action)
        return std::nullopt;
    const JSONValue* arguments = body->member(u"arguments");
    const JSONValue::Object* members = arguments ? arguments->object() : nullptr;
    return ResearchStep { ResearchStep::Run { std::move(*action), members ? *members : JSONValue::Object {} } };
}

ResearchStep done(const JSONValue* body)
{
    ResearchStep::Done step;
    const JSONValue* findings = body ? body->member(u"findings") : nullptr;
    if (const auto* items = findings ? findings->array() : nullptr) {
        for (const auto& item : *items) {
            if (auto finding = ResearchFinding::fromJson(item))
                step.findings.append(std::move(*finding));
        }
    }
    return { std::move(step) };
}

struct StepJson {
    JSONValue operator()(const ResearchStep::Find& step) const
    {
        return JSONValue::object({ { QStringLiteral("find"),
            JSONValue::object({ { QStringLiteral("app"), step.app }, { QStringLiteral("query"), step.query } }) } });
    }

    JSONValue operator()(const ResearchStep::Run& step) const
    {
        return JSONValue::object({ { QStringLiteral("run"),
            JSONValue::object({ { QStringLiteral("action"), step.action },
                { QStringLiteral("arguments"), step.arguments } }) } });
    }

    JSONValue operator()(const ResearchStep::Done& step) const
    {
        const JSONValue findings
            = JSONCodec::list(step.findings, [](const ResearchFinding& finding) { return finding.toJson(); });
        return JSONValue::object(
            { { QStringLiteral("done"), JSONValue::object({ { QStringLiteral("findings"), findings } }) } });
    }
};

} // namespace

JSONValue ResearchStep::toJson() const
{
    return std::visit(StepJson {}, value);
}

std::optional<ResearchStep> ResearchStep::fromJson(const JSONValue& json)
{
    const auto* object = json.object();
    if (!object || object->empty())
        return std::nullopt;
    if (const JSONValue* body = json.member(u"find")) {
        if (auto step = find(body))
            return step;
    }
    if (const JSONValue* body = json.member(u"run")) {
        if (auto step = run(body))
            return step;
    }
    if (const JSONValue* body = json.member(u"done"))
        return done(body);
    return std::nullopt;
}

} // namespace velkin
