#include "Core/Integrations/LocalTool.h"

#include "Core/Integrations/LocalToolNaming.h"
#include "Core/Integrations/LocalToolResult.h"

namespace velkin {

namespace {

std::optional<QString> stringMember(const JSONValue* value, QStringView key)
{
    const JSONValue* member = value ? value->member(key) : nullptr;
    return member ? member->string() : std::nullopt;
}

} // namespace

std::optional<LocalTool> LocalTool::make(const QString& action, const JSONValue& tool)
{
    const auto* members = tool.object();
    if (!members || members->empty())
        return std::nullopt;
    const auto name = stringMember(&tool, u"name");
    if (!name || name->isEmpty())
        return std::nullopt;

    const JSONValue* annotations = tool.member(u"annotations");
    auto titleSource = stringMember(&tool, u"title");
    if (!titleSource)
        titleSource = stringMember(annotations, u"title");

    const JSONValue* schema = tool.member(u"inputSchema");
    const JSONValue* readOnlyHint = annotations ? annotations->member(u"readOnlyHint") : nullptr;

    return LocalTool {
        action,
        *name,
        LocalToolNaming::title(*name, titleSource),
        stringMember(&tool, u"description").value_or(QString()),
        LocalToolResult::json(schema ? *schema : JSONValue::object({ { QStringLiteral("type"), "object" } })),
        readOnlyHint && readOnlyHint->boolean().value_or(false),
    };
}

} // namespace velkin
