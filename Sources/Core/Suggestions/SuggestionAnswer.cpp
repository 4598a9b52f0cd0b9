#include "Core/Suggestions/SuggestionAnswer.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/Overloaded.h"

namespace velkin {

QDateTime SuggestionAnswer::at() const
{
    return std::visit([](const auto& answer) { return answer.at; }, value);
}

JSONValue SuggestionAnswer::toJson() const
{
    return std::visit(Overloaded {
                          [](const Yes& yes) {
                              return JSONValue::object(
                                  { { QStringLiteral("yes"), JSONValue::object({ { QStringLiteral("at"), JSONCodec::date(yes.at) } }) } });
                          },
                          [](const No& no) {
                              JSONValue::Object fields { { QStringLiteral("at"), JSONCodec::date(no.at) } };
                              if (no.reason)
                                  fields.emplace(QStringLiteral("reason"), *no.reason);
                              return JSONValue::object({ { QStringLiteral("no"), JSONValue(std::move(fields)) } });
                          },
                      },
        value);
}

SuggestionAnswer SuggestionAnswer::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("suggestion answer"));
    const JSONValue* yes = fields.optional(u"yes");
    const JSONValue* no = fields.optional(u"no");
    if (bool(yes) == bool(no))
        fields.fail(u"yes", "must stand alone, or \"no\" in its place");
    if (yes) {
        const JSONCodec::Fields answer(*yes, QStringLiteral("yes answer"));
        return { Yes { answer.date(u"at") } };
    }
    const JSONCodec::Fields answer(*no, QStringLiteral("no answer"));
    return { No { answer.date(u"at"), answer.optionalString(u"reason") } };
}

} // namespace velkin
