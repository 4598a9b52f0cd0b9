#pragma once

#include <QString>
#include <QStringView>

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace velkin {

class JSONValue;

// The members of a JSON object: one flat array kept in ascending order of
// name (UTF-16 code units, as QString compares), with no name twice. Its
// face is a map's, so callers read and build it as one; what it saves is a
// tree node per member and a string comparison call per step of a lookup,
// which made the reading of large files mostly allocation and comparison.
// Inserting in the middle moves the later members: objects are built in
// order by the reader, and small elsewhere.
class JSONObject {
public:
    using key_type = QString;
    using mapped_type = JSONValue;
    using value_type = std::pair<QString, JSONValue>;
    using Members = std::vector<value_type>;
    using iterator = Members::iterator;
    using const_iterator = Members::const_iterator;
    using size_type = size_t;

    JSONObject() = default;
    // As a map's literal: a name given twice keeps its first value.
    JSONObject(std::initializer_list<value_type> members);

    // Members in any order; a name given twice keeps its last value, as a
    // JSON reader does.
    static JSONObject fromMembers(Members members);

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    bool empty() const;
    size_type size() const;

    iterator find(QStringView name);
    const_iterator find(QStringView name) const;
    // As find, looking from `from` on before the members ahead of it: a
    // reader that asks for the members in much the order they are kept
    // finds most at the first look.
    const_iterator find(QStringView name, const_iterator from) const;
    bool contains(QStringView name) const;
    size_type count(QStringView name) const { return contains(name) ? 1 : 0; }
    // Throws std::out_of_range for a missing name.
    JSONValue& at(QStringView name);
    const JSONValue& at(QStringView name) const;

    // The member's value, added as null when missing.
    JSONValue& operator[](const QString& name);
    // Adds the member unless the name is taken; where it is and whether it
    // was added.
    std::pair<iterator, bool> insert(value_type member);
    std::pair<iterator, bool> emplace(QString name, JSONValue value);
    std::pair<iterator, bool> insert_or_assign(QString name, JSONValue value);
    size_type erase(QStringView name);
    iterator erase(const_iterator member);
    void clear();

    bool operator==(const JSONObject&) const;

private:
    // Reads objects in place, leaving each sorted with no name twice.
    friend class JSONReader;

    explicit JSONObject(Members members);
    enum class Repeated { KeepFirst, KeepLast };
    static JSONObject sorted(Members members, Repeated repeated);
    iterator position(QStringView name);

    Members m_members;
};

// The one generic JSON value of the system. Every JSON number is a double;
// equality is structural (numbers as doubles, objects member by member).
class JSONValue {
public:
    enum class Kind { String, Number, Bool, Array, Object, Null };
    using Array = std::vector<JSONValue>;
    using Object = JSONObject;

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
    // The string without a copy, or null for other kinds.
    const QString* stringIf() const { return std::get_if<QString>(&m_value); }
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
    // Reads values in place, over the storage of the value read before.
    friend class JSONReader;

    std::variant<QString, double, bool, Array, Object, std::nullptr_t> m_value { nullptr };
};

// Defined once the members' type is complete.
inline JSONObject::iterator JSONObject::begin() { return m_members.begin(); }
inline JSONObject::iterator JSONObject::end() { return m_members.end(); }
inline JSONObject::const_iterator JSONObject::begin() const { return m_members.begin(); }
inline JSONObject::const_iterator JSONObject::end() const { return m_members.end(); }
inline bool JSONObject::empty() const { return m_members.empty(); }
inline JSONObject::size_type JSONObject::size() const { return m_members.size(); }
inline bool JSONObject::contains(QStringView name) const { return find(name) != end(); }
inline bool JSONObject::operator==(const JSONObject& other) const { return m_members == other.m_members; }

} // namespace velkin
