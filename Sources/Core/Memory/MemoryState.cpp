/*
 * Converts the sync state to and from JSON. fromJson() reads the fields through JSONCodec::Fields
 * and two time helpers, which throw JSONError on a bad time; decoded() catches that error and
 * answers an empty state, so one bad field discards the entire state instead of loading half of
 * it. Key names appear in both toJson() and fromJson() and must stay the same in the two.
 */
#include "Core/Memory/MemoryState.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/ReferenceDate.h"

namespace velkin {

namespace {

QDateTime time(const JSONValue& value, QStringView key)
{
    const auto number = value.number();
    // A value that is no number and a number that gives no date both end as an empty date, so one
    // check covers them.
    const auto date = number ? ReferenceDate::date(*number) : std::nullopt;
    if (!date)
        throw JSONError(QStringLiteral("memory state: \"%1\" is not a time").arg(key));
    return *date;
}

// An absent key gives nothing, but a key that is present with a bad value still throws through
// time().
std::optional<QDateTime> optionalTime(const JSONCodec::Fields& fields, QStringView key)
{
    const JSONValue* value = fields.optional(key);
    return value ? std::optional(time(*value, key)) : std::nullopt;
}

} // namespace

JSONValue MemoryState::toJson() const
{
    JSONValue::Object cursorTimes;
    for (auto cursor = cursors.cbegin(); cursor != cursors.cend(); ++cursor)
        cursorTimes[cursor.key()] = ReferenceDate::seconds(cursor.value());
    JSONValue::Object json {
        { QStringLiteral("lastSynced"), lastSynced.toJson() },
        { QStringLiteral("cursors"), std::move(cursorTimes) },
        { QStringLiteral("pending"),
            JSONCodec::list(pending, [](const RememberedLine& line) { return line.toJson(); }) },
    };
    if (lastPulledAt)
        json[QStringLiteral("lastPulledAt")] = ReferenceDate::seconds(*lastPulledAt);
    if (rememberedAt)
        json[QStringLiteral("rememberedAt")] = ReferenceDate::seconds(*rememberedAt);
    return json;
}

MemoryState MemoryState::fromJson(const JSONValue& json)
{
    const JSONCodec::Fields fields(json, QStringLiteral("memory state"));
    MemoryState state;
    state.lastSynced = MemoryFiles::fromJson(fields.required(u"lastSynced"));
    state.lastPulledAt = optionalTime(fields, u"lastPulledAt");
    const auto* cursorTimes = fields.required(u"cursors").object();
    if (!cursorTimes)
        fields.fail(u"cursors", "must be an object");
    for (const auto& [chat, value] : *cursorTimes)
        state.cursors.insert(chat, time(value, u"cursors"));
    state.pending = fields.list(u"pending", &RememberedLine::fromJson);
    state.rememberedAt = optionalTime(fields, u"rememberedAt");
    return state;
}

MemoryState MemoryState::decoded(const std::optional<QByteArray>& bytes)
{
    if (!bytes)
        return {};
    try {
        return fromJson(JSONText::read(*bytes));
    } catch (const JSONError&) {
        // The cursors are lost too, so newMessages() then considers each chat from its first
        // message again.
        return {};
    }
}

} // namespace velkin
