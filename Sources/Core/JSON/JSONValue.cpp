/*
 * Keeps a JSON object's members as a sorted flat array and gives typed access to JSON values.
 * Objects built from a list pass through sorted(), which puts the names in strictly ascending
 * order; later additions find their place with position(), so the order holds. Lookups depend on
 * it: small objects are scanned for equal names, larger ones searched by halves. The value
 * accessors answer with nothing, not an error, when the kind is another one, and member() builds
 * on them to look into an object.
 */
#include "Core/JSON/JSONValue.h"

#include "Core/Support/Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace velkin {

namespace {

// Exact as a double, unlike the largest 64-bit integer, which would round up to this value; hence
// range checks use "less than" against it.
constexpr double twoTo63 = 9223372036854775808.0;

// Up to this many members a lookup compares names for equality one by one
// (most differ in length, so a comparison is mostly one size check); larger
// objects are searched by halves.
constexpr size_t linearSearchLimit = 16;

std::u16string_view units(QStringView text)
{
    return { reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()) };
}

// QString's order (code unit by code unit), without a call into Qt for
// every comparison.
bool nameLess(QStringView a, QStringView b)
{
    return units(a) < units(b);
}

// Strings that share one buffer are equal without a look at their units, once the sizes agree.
bool sameName(const QString& a, QStringView b)
{
    return a.size() == b.size() && (a.constData() == b.data() || units(a) == units(b));
}

bool memberLess(const JSONObject::value_type& a, const JSONObject::value_type& b)
{
    return nameLess(a.first, b.first);
}

// Four units at a time: names are short, and a call of memcmp would cost
// more than the comparison.
bool sameUnits(const char16_t* a, const char16_t* b, qsizetype size)
{
    for (; size >= 4; a += 4, b += 4, size -= 4) {
        quint64 x;
        quint64 y;
        // Copied rather than read through a cast pointer, as names need not be aligned for 64-bit
        // reads. A name of 6 units takes one such step and two single ones.
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        if (x != y)
            return false;
    }
    for (; size > 0; --size) {
        if (*a++ != *b++)
            return false;
    }
    return true;
}

// The member of that name between `first` and `last`, else `last`: lengths
// first, since most names are told apart by them.
JSONObject::const_iterator findAmong(JSONObject::const_iterator first, JSONObject::const_iterator last, QStringView name)
{
    for (auto member = first; member != last; ++member) {
        if (member->first.size() == name.size() && sameUnits(units(member->first).data(), units(name).data(), name.size()))
            return member;
    }
    return last;
}

} // namespace

JSONObject::JSONObject(std::initializer_list<value_type> members)
    : JSONObject(sorted(Members(members), Repeated::KeepFirst))
{
}

// Takes the members as they are: the caller must have them sorted, with no name twice.
JSONObject::JSONObject(Members members)
    : m_members(std::move(members))
{
}

JSONObject JSONObject::fromMembers(Members members)
{
    return sorted(std::move(members), Repeated::KeepLast);
}

JSONObject JSONObject::sorted(Members members, Repeated repeated)
{
    // True for equal neighbours as well as for swapped ones, so a single pass finds both wrong
    // order and repeated names, and a list already in order skips the sort.
    const auto notAscending = [](const value_type& a, const value_type& b) { return !memberLess(a, b); };
    if (std::adjacent_find(members.begin(), members.end(), notAscending) == members.end())
        return JSONObject(std::move(members));
    // Stable, so that the members of one name stay in the order given.
    std::stable_sort(members.begin(), members.end(), memberLess);
    auto kept = members.begin();
    // Closes the gaps in place, one member kept from each run of equal names. Given b=1, a=2, b=3
    // the sort yields a=2, b=1, b=3; KeepFirst leaves a=2, b=1 and KeepLast a=2, b=3.
    for (auto next = members.begin(); next != members.end();) {
        auto run = next + 1;
        while (run != members.end() && run->first == next->first)
            ++run;
        const auto chosen = repeated == Repeated::KeepFirst ? next : run - 1;
        // Spares a member from being moved onto itself, which could lose its contents.
        if (chosen != kept)
            *kept = std::move(*chosen);
        ++kept;
        next = run;
    }
    members.erase(kept, members.end());
    return JSONObject(std::move(members));
}

JSONObject::const_iterator JSONObject::find(QStringView name) const
{
    return find(name, m_members.begin());
}

// `from` must be an iterator of this object, its end included. It only steers the scan of small
// objects; the search by halves ignores it.
JSONObject::const_iterator JSONObject::find(QStringView name, const_iterator from) const
{
    if (m_members.size() <= linearSearchLimit) {
        const auto found = findAmong(from, m_members.end(), name);
        if (found != m_members.end())
            return found;
        // Nothing from `from` on, so the members ahead of it are tried. Here `from` is the end of
        // the range and means "not found", which has to be turned into the object's own end.
        const auto before = findAmong(m_members.begin(), from, name);
        return before == from ? m_members.end() : before;
    }
    const auto found = std::lower_bound(m_members.begin(), m_members.end(), name,
        [](const value_type& member, QStringView key) { return nameLess(member.first, key); });
    // The search stops at the first name not less than the one asked for, which may be a different
    // name or the end.
    return found != m_members.end() && sameName(found->first, name) ? found : m_members.end();
}

JSONObject::iterator JSONObject::find(QStringView name)
{
    // Carries the position over as an offset; a missing name gives the full size and so end().
    return m_members.begin() + (std::as_const(*this).find(name) - m_members.cbegin());
}

const JSONValue& JSONObject::at(QStringView name) const
{
    const auto found = find(name);
    if (found == end())
        throw std::out_of_range("no such member in the JSON object");
    return found->second;
}

JSONValue& JSONObject::at(QStringView name)
{
    // Casting const away is sound because this overload runs on an object that is not const.
    return const_cast<JSONValue&>(std::as_const(*this).at(name));
}

JSONObject::iterator JSONObject::position(QStringView name)
{
    // Where the name is or would have to go to keep the order. The equality scan used for small
    // objects could not tell the second.
    return std::lower_bound(m_members.begin(), m_members.end(), name,
        [](const value_type& member, QStringView key) { return nameLess(member.first, key); });
}

JSONValue& JSONObject::operator[](const QString& name)
{
    // A member already there keeps its value, since emplace() adds only missing names. The
    // reference lasts until members are next added or removed.
    return emplace(name, JSONValue()).first->second;
}

std::pair<JSONObject::iterator, bool> JSONObject::insert(value_type member)
{
    const auto at = position(member.first);
    if (at != m_members.end() && sameName(at->first, member.first))
        return { at, false };
    return { m_members.insert(at, std::move(member)), true };
}

std::pair<JSONObject::iterator, bool> JSONObject::emplace(QString name, JSONValue value)
{
    return insert({ std::move(name), std::move(value) });
}

std::pair<JSONObject::iterator, bool> JSONObject::insert_or_assign(QString name, JSONValue value)
{
    const auto at = position(name);
    if (at != m_members.end() && sameName(at->first, name)) {
        at->second = std::move(value);
        return { at, false };
    }
    // The name is moved only now, after both the search and the comparison have read it.
    return { m_members.insert(at, { std::move(name), std::move(value) }), true };
}

JSONObject::iterator JSONObject::erase(const_iterator member)
{
    return m_members.erase(member);
}

void JSONObject::clear()
{
    m_members.clear();
}

JSONObject::size_type JSONObject::erase(QStringView name)
{
    const auto found = find(name);
    if (found == end())
        return 0;
    m_members.erase(found);
    return 1;
}

JSONValue JSONValue::object(std::initializer_list<std::pair<QString, JSONValue>> members)
{
    // Goes through fromMembers() so that the last value of a repeated key wins; JSONObject's own
    // list constructor would keep the first.
    return JSONValue(JSONObject::fromMembers(JSONObject::Members(members)));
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
        // Written as a negation so that NaN, for which both comparisons are false, is turned away
        // along with values out of range.
        if (!(rounded >= -twoTo63 && rounded < twoTo63))
            return std::nullopt;
        return qint64(rounded);
    }
    if (const auto* text = std::get_if<QString>(&m_value)) {
        const QString digits = Text::trimmedWhitespace(*text);
        if (digits.isEmpty())
            return std::nullopt;
        // One leading sign is allowed, but a sign alone is no number.
        qsizetype start = (digits[0] == u'+' || digits[0] == u'-') ? 1 : 0;
        if (start == digits.size())
            return std::nullopt;
        // Lets only ASCII digits through to the conversion, so "1.0", "1e3" and "1 000" give
        // nothing.
        for (qsizetype i = start; i < digits.size(); ++i) {
            if (digits[i] < u'0' || digits[i] > u'9')
                return std::nullopt;
        }
        bool ok = false;
        const qint64 result = digits.toLongLong(&ok, 10);
        // Digits that overflow 64 bits, such as 9223372036854775808, end here.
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
    const auto found = members->find(key);
    // A member that holds JSON null still gives a pointer; nullptr means that it is missing or
    // that this is not an object. The pointer leads into this value and is not a copy.
    return found == members->end() ? nullptr : &found->second;
}

} // namespace velkin
