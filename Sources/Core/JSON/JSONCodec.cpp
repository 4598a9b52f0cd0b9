/*
 * Reads the members of JSON records and writes their shared text forms. Lookups go through
 * optional, which moves a cursor past each member it finds so that the next search starts there;
 * required and the typed readers build on it and report a wrong type through fail. A date out of
 * range has its own exception type, which lets decodeList drop one element and optionalDate drop
 * one date while other errors stop the read.
 */
#include "Core/JSON/JSONCodec.h"

#include "Core/Support/IsoDate.h"
#include "Core/Support/Log.h"
#include "Core/Support/UuidText.h"

#include <cmath>

namespace velkin::JSONCodec {

// The object pointer and the cursor point into `value`, so `value` must outlive this reader.
Fields::Fields(const JSONValue& value, QString record)
    : m_object(value.object())
    , m_record(std::move(record))
{
    if (!m_object)
        throw JSONError(QStringLiteral("A %1 must be a JSON object.").arg(m_record));
    m_next = m_object->begin();
}

// Never returns, which is why callers use the checked value right after it without an else.
void Fields::fail(QStringView key, const char* problem) const
{
    throw JSONError(QStringLiteral("The %1 member \"%2\" %3.").arg(m_record, key.toString(), QString::fromLatin1(problem)));
}

void Fields::leaveOut(QStringView key, const JSONDateRangeError& error) const
{
    qCWarning(Log::general).noquote()
        << QStringLiteral("One element of the %1 member \"%2\" is left out: %3").arg(m_record, key.toString(), error.message());
}

const JSONValue* Fields::optional(QStringView key) const
{
    // optionalString and its like look up the same key twice, so the search must also reach
    // members before the cursor.
    const auto found = m_object->find(key, m_next);
    if (found == m_object->end())
        return nullptr;
    // A null member moves the cursor too, though it is reported as missing.
    m_next = found + 1;
    return found->second.isNull() ? nullptr : &found->second;
}

const JSONValue& Fields::required(QStringView key) const
{
    const JSONValue* value = optional(key);
    if (!value)
        fail(key, "is missing");
    return *value;
}

QString Fields::string(QStringView key) const
{
    return text(key);
}

// The reference points into the JSON value itself and is valid only as long as that value is.
const QString& Fields::text(QStringView key) const
{
    const QString* text = required(key).stringIf();
    if (!text)
        fail(key, "must be a string");
    return *text;
}

std::optional<QString> Fields::optionalString(QStringView key) const
{
    if (!optional(key))
        return std::nullopt;
    return string(key);
}

bool Fields::boolean(QStringView key) const
{
    return flag(key, required(key));
}

// The fallback covers a missing or null member only; one of the wrong type still throws.
bool Fields::booleanOr(QStringView key, bool fallback) const
{
    const JSONValue* value = optional(key);
    return value ? flag(key, *value) : fallback;
}

bool Fields::flag(QStringView key, const JSONValue& value) const
{
    const auto flag = value.boolean();
    if (!flag)
        fail(key, "must be true or false");
    return *flag;
}

qint64 Fields::integer(QStringView key) const
{
    constexpr double twoTo63 = 9223372036854775808.0;
    const auto number = required(key).number();
    // 2^63 is exact as a double but one more than qint64 holds, so the upper bound is exclusive
    // and the lower one inclusive. NaN fails the trunc comparison.
    if (!number || *number != std::trunc(*number) || *number < -twoTo63 || *number >= twoTo63)
        fail(key, "must be a whole number");
    return qint64(*number);
}

std::optional<qint64> Fields::optionalInteger(QStringView key) const
{
    if (!optional(key))
        return std::nullopt;
    return integer(key);
}

QDateTime Fields::date(QStringView key) const
{
    const auto parsed = IsoDate::parse(text(key));
    if (!parsed)
        fail(key, "must be an ISO-8601 date such as 2025-03-07T14:05:09Z");
    if (!IsoDate::isWritable(*parsed))
        throw JSONDateRangeError(QStringLiteral("The %1 member \"%2\" is a date outside the years 1 to 9999.")
                                     .arg(m_record, key.toString()));
    return *parsed;
}

std::optional<QDateTime> Fields::optionalDate(QStringView key) const
{
    if (!optional(key))
        return std::nullopt;
    try {
        // Only the range error is caught; text that is no date at all still throws JSONError.
        return date(key);
    } catch (const JSONDateRangeError& error) {
        qCWarning(Log::general).noquote() << error.message() << "It is read as missing.";
        return std::nullopt;
    }
}

QUuid Fields::uuid(QStringView key) const
{
    const auto parsed = UuidText::parse(text(key));
    if (!parsed)
        fail(key, "must be a UUID");
    return *parsed;
}

std::optional<QUuid> Fields::optionalUuid(QStringView key) const
{
    if (!optional(key))
        return std::nullopt;
    return uuid(key);
}

QStringList Fields::strings(QStringView key) const
{
    return list(key, [this, key](const JSONValue& item) {
        const QString* text = item.stringIf();
        if (!text)
            fail(key, "must hold only strings");
        return *text;
    });
}

QStringList Fields::stringsOrEmpty(QStringView key) const
{
    return optional(key) ? strings(key) : QStringList();
}

QString stringElement(const JSONValue& value)
{
    const QString* text = value.stringIf();
    // The key is not known here, so the message cannot name it as Fields::strings does.
    if (!text)
        throw JSONError(QStringLiteral("Expected a string in a JSON array."));
    return *text;
}

JSONValue date(const QDateTime& value)
{
    return IsoDate::format(value);
}

JSONValue uuid(const QUuid& id)
{
    return UuidText::format(id);
}

JSONValue strings(const QStringList& texts)
{
    return list(texts, [](const QString& text) { return JSONValue(text); });
}

} // namespace velkin::JSONCodec
