#include "Core/Memory/MemoryState.h"

#include "Core/Computer/JSONCodec.h"

#include <cmath>

namespace velkin {

namespace {

// 2001-01-01 00:00:00 UTC in milliseconds since 1970-01-01.
constexpr qint64 referenceMSecs = 978307200000;

JSONValue seconds(const QDateTime& time)
{
    return double(time.toMSecsSinceEpoch() - referenceMSecs) / 1000.0;
}

QDateTime time(const JSONValue& value, QStringView key)
{
    const auto number = value.number();
    if (!number || !std::isfinite(*number) || std::abs(*number) > 1e13)
        throw JSONError(QStringLiteral("memory state: \"%1\" is not a time").arg(key));
    return QDateTime::fromMSecsSinceEpoch(referenceMSecs + qint64(std::llround(*number * 1000.0)), Qt::UTC);
}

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
        cursorTimes[cursor.key()] = seconds(cursor.value());
    JSONValue::Object json {
        { QStringLiteral("lastSynced"), lastSynced.toJson() },
        { QStringLiteral("cursors"), std::move(cursorTimes) },
        { QStringLiteral("pending"),
            JSONCodec::list(pending, [](const RememberedLine& line) { return line.toJson(); }) },
    };
    if (lastPulledAt)
        json[QStringLiteral("lastPulledAt")] = seconds(*lastPulledAt);
    if (rememberedAt)
        json[QStringLiteral("rememberedAt")] = seconds(*rememberedAt);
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
        return {};
    }
}

} // namespace velkin
