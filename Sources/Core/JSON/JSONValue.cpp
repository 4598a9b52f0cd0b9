#include "Core/JSON/JSONValue.h"

#include "Core/Support/Text.h"

#include <cmath>

namespace velkin {

namespace {

constexpr double twoTo63 = 9223372036854775808.0;

} // namespace

JSONValue JSONValue::object(std::initializer_list<std::pair<QString, JSONValue>> members)
{
    Object result;
    for (const auto& [key, value] : members)
        result[key] = value;
    return JSONValue(std::move(result));
}

JSONValue JSONValue::array(std::initializer_list<JSONValue> items)
{
    return JSONValue(Array(items));
}

std::optional<QString> JSONValue::string() const
{
    if (const auto* text = std::get_if<QString>(&m_value))
        return *text;
    return std::nullopt;
}

std::optional<double> JSONValue::number() const
{
    if (const auto* value = std::get_if<double>(&m_value))
        return *value;
    return std::nullopt;
}

std::optional<bool> JSONValue::boolean() const
{
    if (const auto* flag = std::get_if<bool>(&m_value))
        return *flag;
    return std::nullopt;
}

std::optional<qint64> JSONValue::toInt() const
{
    if (const auto* value = std::get_if<double>(&m_value)) {
        const double rounded = std::round(*value);
        if (!(rounded >= -twoTo63 && rounded < twoTo63))
            return std::nullopt;
        return qint64(rounded);
    }
    if (const auto* text = std::get_if<QString>(&m_value)) {
        const QString digits = Text::trimmedWhitespace(*text);
        if (digits.isEmpty())
            return std::nullopt;
        qsizetype start = (digits[0] == u'+' || digits[0] == u'-') ? 1 : 0;
        if (start == digits.size())
            return std::nullopt;
        for (qsizetype i = start; i < digits.size(); ++i) {
            if (digits[i] < u'0' || digits[i] > u'9')
                return std::nullopt;
        }
        bool ok = false;
        const qint64 result = digits.toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
        return result;
    }
    return std::nullopt;
}

const JSONValue* JSONValue::member(QStringView key) const
{
    const auto* members = object();
    if (!members)
        return nullptr;
    // A key that borrows the view's characters: a lookup allocates nothing.
    const auto found = members->find(QString::fromRawData(key.data(), key.size()));
    return found == members->end() ? nullptr : &found->second;
}

} // namespace velkin
