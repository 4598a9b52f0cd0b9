#include "Core/Suggestions/SuggestionBatch.h"

#include "Core/JSON/JSONCodec.h"

#include <algorithm>

namespace velkin {

const Suggestion* SuggestionBatch::card(const QUuid& cardID) const
{
    const auto found = std::find_if(cards.cbegin(), cards.cend(), [&](const Suggestion& card) { return card.id == cardID; });
    return found == cards.cend() ? nullptr : &*found;
}

// Through the list's own non-const iterators, so that a list shared with a
// copy of the batch is copied before the card is changed through the pointer.
Suggestion* SuggestionBatch::card(const QUuid& cardID)
{
    const auto found = std::find_if(cards.begin(), cards.end(), [&](const Suggestion& card) { return card.id == cardID; });
    return found == cards.end() ? nullptr : &*found;
}

JSONValue SuggestionBatch::toJson() const
{
    JSONValue::Object members {
        { QStringLiteral("id"), JSONCodec::uuid(id) },
        { QStringLiteral("checkedAt"), JSONCodec::date(checkedAt) },
        { QStringLiteral("cards"), JSONCodec::list(cards, [](const Suggestion& card) { return card.toJson(); }) },
    };
    if (seenAt)
        members.emplace(QStringLiteral("seenAt"), JSONCodec::date(*seenAt));
    return members;
}

SuggestionBatch SuggestionBatch::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("suggestion batch"));
    return { fields.uuid(u"id"), fields.date(u"checkedAt"), fields.optionalDate(u"seenAt"),
        fields.list(u"cards", &Suggestion::fromJson) };
}

} // namespace velkin
