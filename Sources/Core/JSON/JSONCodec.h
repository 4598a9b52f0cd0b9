#pragma once

#include "Core/JSON/JSONText.h"
#include "Core/JSON/JSONValue.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// The helpers every record codec is written with: `Fields` reads the members
// of one object strictly, the free functions write the shared text forms.
// Dates are ISO-8601 UTC text with whole seconds; UUIDs are upper-case text.
namespace velkin {

// A date that reads but lies outside the range the UTC form writes
// (`IsoDate::isWritable`): saved back it would make the whole file unreadable,
// so the one record that holds it is refused instead of the file.
class JSONDateRangeError : public JSONError {
public:
    using JSONError::JSONError;
};

} // namespace velkin

namespace velkin::JSONCodec {

// Reads the members of one JSON object. A member whose value is null counts
// as missing; a member of the wrong type throws JSONError naming the record
// and the key, so a bad file says what is wrong with it.
class Fields {
public:
    // Throws when `value` is not an object. `record` names it in messages.
    Fields(const JSONValue& value, QString record);

    const JSONValue::Object& members() const { return *m_object; }

    const JSONValue* optional(QStringView key) const;
    const JSONValue& required(QStringView key) const;

    QString string(QStringView key) const;
    std::optional<QString> optionalString(QStringView key) const;

    bool boolean(QStringView key) const;
    bool booleanOr(QStringView key, bool fallback) const;

    // Whole numbers in the signed 64-bit range only.
    qint64 integer(QStringView key) const;
    std::optional<qint64> optionalInteger(QStringView key) const;

    // A date outside the writable range throws JSONDateRangeError; an
    // optional one reads as missing, so only the date is lost.
    QDateTime date(QStringView key) const;
    std::optional<QDateTime> optionalDate(QStringView key) const;

    QUuid uuid(QStringView key) const;
    std::optional<QUuid> optionalUuid(QStringView key) const;

    QStringList strings(QStringView key) const;
    QStringList stringsOrEmpty(QStringView key) const;

    // A required array whose elements are read with `decode`. An element
    // refused for a date out of range is left out alone (and logged); any
    // other fault of an element throws.
    template<typename Decode>
    auto list(QStringView key, Decode decode) const
    {
        return decodeList(key, required(key), decode);
    }

    // An array that may be missing or null (read as empty).
    template<typename Decode>
    auto listOrEmpty(QStringView key, Decode decode) const
    {
        using T = decltype(decode(std::declval<const JSONValue&>()));
        const JSONValue* value = optional(key);
        return value ? decodeList(key, *value, decode) : QList<T>();
    }

    // A string member read with `fromString`, which gives nothing for an
    // unknown text.
    template<typename FromString>
    auto enumeration(QStringView key, FromString fromString) const
    {
        auto result = fromString(text(key));
        if (!result)
            fail(key, "is not one of the known values");
        return *result;
    }

    template<typename FromString>
    auto optionalEnumeration(QStringView key, FromString fromString) const -> decltype(fromString(QString()))
    {
        const auto text = optionalString(key);
        if (!text)
            return std::nullopt;
        auto result = fromString(*text);
        if (!result)
            fail(key, "is not one of the known values");
        return result;
    }

    [[noreturn]] void fail(QStringView key, const char* problem) const;

private:
    template<typename Decode>
    auto decodeList(QStringView key, const JSONValue& value, Decode decode) const
    {
        using T = decltype(decode(std::declval<const JSONValue&>()));
        const auto* items = value.array();
        if (!items)
            fail(key, "must be an array");
        QList<T> result;
        result.reserve(qsizetype(items->size()));
        for (const auto& item : *items) {
            try {
                result.append(decode(item));
            } catch (const JSONDateRangeError& error) {
                leaveOut(key, error);
            }
        }
        return result;
    }

    void leaveOut(QStringView key, const JSONDateRangeError& error) const;
    // A required string member, read in place.
    const QString& text(QStringView key) const;
    bool flag(QStringView key, const JSONValue& value) const;

    const JSONValue::Object* m_object;
    // Where the next lookup starts: after the member found last.
    mutable JSONValue::Object::const_iterator m_next;
    QString m_record;
};

// Decoders of single array elements, for `Fields::list`.
QString stringElement(const JSONValue& value);

JSONValue date(const QDateTime& date);
JSONValue uuid(const QUuid& id);
JSONValue strings(const QStringList& texts);

template<typename T, typename Encode>
JSONValue list(const QList<T>& items, Encode encode)
{
    JSONValue::Array result;
    result.reserve(size_t(items.size()));
    for (const auto& item : items)
        result.push_back(encode(item));
    return result;
}

} // namespace velkin::JSONCodec
