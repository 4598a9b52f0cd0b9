#include "Core/Suggestions/SuggestionMorning.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

JSONValue SuggestionMorning::toJson() const
{
    JSONValue::Object members { { QStringLiteral("ignoredMornings"), ignoredMornings } };
    if (helloBatchID)
        members.emplace(QStringLiteral("helloBatchID"), JSONCodec::uuid(*helloBatchID));
    if (dismissedBatchID)
        members.emplace(QStringLiteral("dismissedBatchID"), JSONCodec::uuid(*dismissedBatchID));
    if (restUntil)
        members.emplace(QStringLiteral("restUntil"), JSONCodec::date(*restUntil));
    if (settledMorning)
        members.emplace(QStringLiteral("settledMorning"), JSONCodec::date(*settledMorning));
    return members;
}

SuggestionMorning SuggestionMorning::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("suggestion morning"));
    return { fields.optionalUuid(u"helloBatchID"), fields.optionalUuid(u"dismissedBatchID"),
        fields.optionalInteger(u"ignoredMornings").value_or(0), fields.optionalDate(u"restUntil"),
        fields.optionalDate(u"settledMorning") };
}

} // namespace velkin
