#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace velkin {

// The one generic JSON value of the system. Every JSON number is a double;
// equality is structural (numbers as doubles, objects as maps).
class JSONValue {
public:
    enum class Kind { String, Number, Bool, Array, Object, Null };
    using Array = std::vector<JSONValue>;
    using Object = std::map<QString, JSONValue>;

    JSONValue() = default;
    JSONValue(std::nullptr_t) { }
    JSONValue(QString text) : m_value(std::move(text)) { }
    JSONValue(QStringView text) : m_value(text.toString()) { }
    JSONValue(const char16_t* text) : m_value(QString::fromUtf16(text)) { }
    JSONValue(const char* utf8) : m_value(QString::fromUtf8(utf8)) { }
    JSONValue(double number) : m_value(number) { }
    JSONValue(int number) : m_value(double(number)) { }
    JSONValue(qint64 number) : m_value(double(number)) { }
    JSONValue(bool flag) : m_value(flag) { }
    JSONValue(Array items) : m_value(std::move(items)) { }
    JSONValue(Object members) : m_value(std::move(members)) { }

    // Literal object; a key given twice keeps its last value.
    static JSONValue object(std::initializer_list<std::pair<QString, JSONValue>> members);
    static JSONValue array(std::initializer_list<JSONValue> items);

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    std::optional<QString> string() const;
    std::optional<double> number() const;
    std::optional<bool> boolean() const;
    const Array* array() const { return std::get_if<Array>(&m_value); }
    const Object* object() const { return std::get_if<Object>(&m_value); }

    // The value as a 64-bit integer: a number rounded half away from zero, or
    // a string holding a decimal integer between spaces and tabs.
    std::optional<qint64> toInt() const;

    // An object's member, or nothing.
    const JSONValue* member(QStringView key) const;

    bool operator==(const JSONValue&) const = default;

private:
    std::variant<QString, double, bool, Array, Object, std::nullptr_t> m_value { nullptr };
};

} // namespace velkin
