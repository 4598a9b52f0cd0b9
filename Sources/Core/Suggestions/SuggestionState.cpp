#include "Core/Suggestions/SuggestionState.h"

#include "Core/JSON/JSONCodec.h"

namespace velkin {

JSONValue SuggestionState::toJson() const
{
    JSONValue::Object members {
        { QStringLiteral("answered"),
            JSONCodec::list(answered, [](const AnsweredSuggestion& entry) { return entry.toJson(); }) },
        { QStringLiteral("isRevealed"), isRevealed },
        { QStringLiteral("lastAttemptUnreachable"), lastAttemptUnreachable },
        { QStringLiteral("morning"), morning.toJson() },
    };
    if (batch)
        members.emplace(QStringLiteral("batch"), batch->toJson());
    if (lastAttemptAt)
        members.emplace(QStringLiteral("lastAttemptAt"), JSONCodec::date(*lastAttemptAt));
    return members;
}

SuggestionState SuggestionState::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("suggestion state"));
    SuggestionState state {
        .answered = fields.listOrEmpty(u"answered", &AnsweredSuggestion::fromJson),
        .isRevealed = fields.booleanOr(u"isRevealed", true),
        .lastAttemptAt = fields.optionalDate(u"lastAttemptAt"),
        .lastAttemptUnreachable = fields.booleanOr(u"lastAttemptUnreachable", false),
    };
    // A batch checked at a date that could not be written back is dropped
    // alone: the next check makes a new one.
    if (const JSONValue* batch = fields.optional(u"batch")) {
        try {
            state.batch = SuggestionBatch::fromJson(*batch);
        } catch (const JSONDateRangeError&) {
        }
    }
    if (const JSONValue* morning = fields.optional(u"morning"))
        state.morning = SuggestionMorning::fromJson(*morning);
    return state;
}

} // namespace velkin
