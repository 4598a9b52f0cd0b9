#include "Core/JSON/JSONReader.h"

#include "Core/JSON/JSONText.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace velkin {

namespace {

// Deep enough for any file or message of ours, shallow enough that hostile
// input cannot exhaust the stack.
constexpr int maximumDepth = 512;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether a number that std::from_chars finds out of range is too small for
// a double rather than too large: its first significant digit sits below
// the units place once the exponent is applied. Only called on the text of a
// well-formed JSON number.
bool underflows(std::string_view number)
{
    size_t i = number.starts_with('-') ? 1 : 0;
    long long scale = 0;
    bool significant = false;
    for (; i < number.size() && isDigit(number[i]); ++i) {
        significant = significant || number[i] != '0';
        scale += significant ? 1 : 0;
    }
    if (i < number.size() && number[i] == '.') {
        for (++i; i < number.size() && isDigit(number[i]); ++i) {
            significant = significant || number[i] != '0';
            scale -= significant ? 0 : 1;
        }
    }
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = number[i] == '-';
        if (number[i] == '+' || number[i] == '-')
            ++i;
        for (; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), 1'000'000'000LL);
        exponent = negative ? -exponent : exponent;
    }
    return scale + exponent < 0;
}

// Whether `into` can take `size` characters without a new allocation: it
// is a string no one else shares, with room for them.
bool hasRoom(const QString& into, qsizetype size)
{
    return into.isDetached() && into.capacity() >= size;
}

// The Latin-1 bytes as `into`'s text, written over its old one where it has
// room.
void assignLatin1(QString& into, const char* bytes, qsizetype size)
{
    if (!hasRoom(into, size)) {
        into = QString::fromLatin1(bytes, size);
        return;
    }
    into.resize(size);
    char16_t* units = reinterpret_cast<char16_t*>(into.data());
    for (qsizetype i = 0; i < size; ++i)
        units[i] = static_cast<unsigned char>(bytes[i]);
}

void assignUnits(QString& into, const std::u16string& units)
{
    const auto size = qsizetype(units.size());
    if (!hasRoom(into, size)) {
        into = QString(reinterpret_cast<const QChar*>(units.data()), size);
        return;
    }
    into.resize(size);
    std::memcpy(reinterpret_cast<char16_t*>(into.data()), units.data(), units.size() * sizeof(char16_t));
}

} // namespace

JSONReader::JSONReader(QByteArrayView text, StringSeen stringSeen)
    : m_text(text)
    , m_stringSeen(std::move(stringSeen))
{
}

JSONValue JSONReader::document()
{
    skipSpace();
    JSONValue value;
    parseValue(value, 0);
    skipSpace();
    if (m_position != m_text.size())
        fail("unexpected text after the JSON value");
    return value;
}

JSONReader::JSONReader(JSONText::ReadMore more)
    : m_more(std::move(more))
    , m_ended(false)
{
}

void JSONReader::elements(const std::function<void(const JSONValue&)>& element)
{
    skipSpaceReadingOn();
    expect('[', "expected an array");
    skipSpaceReadingOn();
    if (peek() == ']') {
        ++m_position;
    } else {
        JSONValue item;
        while (true) {
            skipSpaceReadingOn();
            readElement(item);
            element(item);
            skipSpaceReadingOn();
            if (peek() == ',') {
                ++m_position;
                continue;
            }
            expect(']', "expected ',' or ']' in an array");
            break;
        }
    }
    skipSpaceReadingOn();
    if (!atEnd())
        fail("unexpected text after the JSON value");
}

void JSONReader::skipSpaceReadingOn()
{
    skipSpace();
    while (atEnd() && readMore())
        skipSpace();
}

// An element read while the document has not ended may run past what was
// read of it: read whole, it is followed by something (only a number can
// end at the end and still go on), and any fault may be the cut. Such an
// element is read again from its start, with more of the document, into a
// fresh value (one left half read is fit only to be destroyed).
void JSONReader::readElement(JSONValue& into)
{
    qsizetype start = m_position;
    while (true) {
        try {
            parseValue(into, 1);
            if (m_ended || !atEnd())
                return;
        } catch (const JSONError&) {
            if (m_ended)
                throw;
        }
        into = JSONValue();
        m_position = start;
        readMore();
        // What came before the element is dropped.
        start = m_position;
    }
}

bool JSONReader::readMore()
{
    // Large enough that the reads cost little, small enough to stay in the
    // processor's cache.
    constexpr qsizetype pieceBytes = 1024 * 1024;
    if (m_ended)
        return false;
    m_pieces.remove(0, m_position);
    m_offset += m_position;
    m_position = 0;
    const qsizetype kept = m_pieces.size();
    const qsizetype wanted = std::max(pieceBytes, kept);
    m_pieces.resize(kept + wanted);
    const qsizetype read = m_more(m_pieces.data() + kept, wanted);
    m_pieces.resize(kept + read);
    m_text = m_pieces;
    m_ended = read == 0;
    return read > 0;
}

void JSONReader::fail(const char* what) const
{
    throw JSONError(
        QStringLiteral("Invalid JSON at byte %1: %2.").arg(m_offset + m_position).arg(QString::fromLatin1(what)));
}

void JSONReader::skipSpaces()
{
    while (!atEnd() && isSpace(m_text[m_position]))
        ++m_position;
}

// The whole word compared at once (a file's records hold many "true" and
// "false"); a mismatch is looked for character by character, so that the
// error names the byte where the word goes wrong.
void JSONReader::literal(std::string_view word)
{
    if (m_text.size() - m_position >= qsizetype(word.size())
        && std::memcmp(m_text.data() + m_position, word.data(), word.size()) == 0) {
        m_position += qsizetype(word.size());
        return;
    }
    for (const char c : word) {
        if (peek() != c)
            fail("unknown literal");
        ++m_position;
    }
}

// On a throw `into` is left half read, fit only to be destroyed.
void JSONReader::parseValue(JSONValue& into, int depth)
{
    if (depth > maximumDepth)
        fail("nested too deeply");
    switch (peek()) {
    case '{':
        parseObject(into, depth);
        return;
    case '[':
        parseArray(into, depth);
        return;
    case '"': {
        const qsizetype begin = m_position;
        auto* text = std::get_if<QString>(&into.m_value);
        if (!text)
            text = &into.m_value.emplace<QString>();
        parseString(*text);
        if (m_stringSeen)
            m_stringSeen(begin, m_position, *text);
        return;
    }
    case 't':
        literal("true");
        into.m_value = true;
        return;
    case 'f':
        literal("false");
        into.m_value = false;
        return;
    case 'n':
        literal("null");
        into.m_value = nullptr;
        return;
    default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) {
            into.m_value = parseNumber();
            return;
        }
        fail(atEnd() ? "unexpected end of text" : "expected a value");
    }
}

// Members are read over those of the object `into` holds, one by one, and
// those left over are dropped. A new object is made as large as the last
// one at the same depth (the records of a file repeat their shape), so that
// most objects allocate once. Members whose names are all the old ones at
// their places are a start of a sorted object's and stay as they are; any
// other set is sorted once it closes, a repeated name keeping its last value.
void JSONReader::parseObject(JSONValue& into, int depth)
{
    ++m_position;
    skipSpace();
    auto* object = std::get_if<JSONObject>(&into.m_value);
    if (!object) {
        object = &into.m_value.emplace<JSONObject>();
        if (peek() != '}' && size_t(depth) < m_objectSizes.size())
            object->m_members.reserve(m_objectSizes[size_t(depth)]);
    }
    JSONObject::Members& members = object->m_members;
    if (peek() == '}') {
        ++m_position;
        members.clear();
        return;
    }
    if (m_objectSizes.size() <= size_t(depth))
        m_objectSizes.resize(size_t(depth) + 1, 0);
    size_t count = 0;
    bool sameNames = true;
    while (true) {
        skipSpace();
        if (peek() != '"')
            fail("expected a member name");
        if (count == members.size()) {
            members.emplace_back(parseKey(), JSONValue());
            sameNames = false;
        } else if (!atName(members[count].first)) {
            members[count].first = parseKey();
            sameNames = false;
        }
        skipSpace();
        expect(':', "expected ':' after a member name");
        skipSpace();
        parseValue(members[count].second, depth + 1);
        ++count;
        skipSpace();
        if (peek() == ',') {
            ++m_position;
            continue;
        }
        expect('}', "expected ',' or '}' in an object");
        members.erase(members.begin() + std::ptrdiff_t(count), members.end());
        m_objectSizes[size_t(depth)] = count;
        if (!sameNames)
            *object = JSONObject::fromMembers(std::move(members));
        return;
    }
}

// Elements are read over those of the array `into` holds. A new array's are
// gathered on one stack shared by every level and moved into an array of
// their exact size when it closes.
void JSONReader::parseArray(JSONValue& into, int depth)
{
    ++m_position;
    skipSpace();
    if (auto* items = std::get_if<JSONValue::Array>(&into.m_value)) {
        parseItems(*items, depth);
        return;
    }
    if (peek() == ']') {
        ++m_position;
        into.m_value = JSONValue::Array();
        return;
    }
    const size_t first = m_items.size();
    while (true) {
        skipSpace();
        JSONValue item;
        parseValue(item, depth + 1);
        m_items.push_back(std::move(item));
        skipSpace();
        if (peek() == ',') {
            ++m_position;
            continue;
        }
        expect(']', "expected ',' or ']' in an array");
        const auto from = m_items.begin() + std::ptrdiff_t(first);
        into.m_value = JSONValue::Array(std::make_move_iterator(from), std::make_move_iterator(m_items.end()));
        m_items.erase(from, m_items.end());
        return;
    }
}

void JSONReader::parseItems(JSONValue::Array& items, int depth)
{
    if (peek() == ']') {
        ++m_position;
        items.clear();
        return;
    }
    size_t count = 0;
    while (true) {
        skipSpace();
        if (count == items.size())
            items.emplace_back();
        parseValue(items[count], depth + 1);
        ++count;
        skipSpace();
        if (peek() == ',') {
            ++m_position;
            continue;
        }
        expect(']', "expected ',' or ']' in an array");
        items.erase(items.begin() + std::ptrdiff_t(count), items.end());
        return;
    }
}

double JSONReader::parseNumber()
{
    const qsizetype start = m_position;
    if (peek() == '-')
        ++m_position;
    if (peek() == '0') {
        ++m_position;
    } else if (peek() >= '1' && peek() <= '9') {
        skipDigits();
    } else {
        fail("expected a digit");
    }
    if (peek() == '.') {
        ++m_position;
        if (!isDigit(peek()))
            fail("expected a digit after '.'");
        skipDigits();
    }
    if (peek() == 'e' || peek() == 'E') {
        ++m_position;
        if (peek() == '+' || peek() == '-')
            ++m_position;
        if (!isDigit(peek()))
            fail("expected a digit in the exponent");
        skipDigits();
    }
    double value = 0;
    const char* first = m_text.data() + start;
    const char* last = m_text.data() + m_position;
    auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc::result_out_of_range && underflows({ first, size_t(last - first) })) {
        // The nearest double, as other readers give it.
        value = *first == '-' ? -0.0 : 0.0;
        error = std::errc();
    }
    if (error != std::errc() || end != last || !std::isfinite(value)) {
        m_position = start;
        fail("number out of range");
    }
    return value;
}

void JSONReader::skipDigits()
{
    while (isDigit(peek()))
        ++m_position;
}

int JSONReader::hexDigit()
{
    const char c = peek();
    ++m_position;
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    --m_position;
    fail("expected four hexadecimal digits after \\u");
}

char16_t JSONReader::unicodeEscape()
{
    int unit = 0;
    for (int i = 0; i < 4; ++i)
        unit = unit * 16 + hexDigit();
    return char16_t(unit);
}

// Whether the member name at the position spells `name` plainly (printable
// ASCII, no escape), as the records of a file repeat theirs; if so it is
// passed over. A name spelt another way is read as new, which costs only
// time.
bool JSONReader::atName(const QString& name)
{
    const qsizetype size = name.size();
    const qsizetype start = m_position + 1;
    if (m_text.size() - start <= size)
        return false;
    const char16_t* units = reinterpret_cast<const char16_t*>(name.constData());
    const char* bytes = m_text.data() + start;
    if (bytes[size] != '"')
        return false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit != static_cast<unsigned char>(bytes[i]) || unit < 0x20 || unit >= 0x80 || unit == u'"' || unit == u'\\')
            return false;
    }
    m_position = start + size + 1;
    return true;
}

// A member name: plain ones (ASCII, no escape) are shared between the
// records of the document.
QString JSONReader::parseKey()
{
    const qsizetype start = m_position + 1;
    const qsizetype end = plainRunEnd(start);
    if (end == m_text.size() || m_text[end] != '"') {
        QString key;
        parseString(key);
        return key;
    }
    m_position = end + 1;
    return m_names.name({ m_text.data() + start, size_t(end - start) });
}

// Where the run of printable ASCII without a quote or an escape that starts
// at `position` ends.
qsizetype JSONReader::plainRunEnd(qsizetype position) const
{
    // Eight bytes at a time. Each test marks the high bit of a byte that
    // ends the run; a borrow can mark bytes above one that does, never below
    // it, so the lowest mark is the end.
    constexpr quint64 ones = 0x0101010101010101ull;
    constexpr quint64 highs = 0x8080808080808080ull;
    const auto anyZero = [](quint64 word) { return (word - ones) & ~word & highs; };
    while (m_text.size() - position >= 8) {
        quint64 word;
        std::memcpy(&word, m_text.data() + position, sizeof word);
        // The first byte lowest, whatever the processor's order.
        word = qFromLittleEndian(word);
        const quint64 stops = anyZero(word ^ (ones * '"')) | anyZero(word ^ (ones * '\\'))
            | ((word - ones * 0x20) & ~word & highs) | (word & highs);
        if (stops != 0)
            return position + std::countr_zero(stops) / 8;
        position += 8;
    }
    while (position < m_text.size()) {
        const auto c = static_cast<unsigned char>(m_text[position]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
            break;
        ++position;
    }
    return position;
}

// Decodes the UTF-8 straight from the bytes rather than through a Qt
// decoder, which would take a U+FEFF at the start of each run for a
// byte-order mark and drop it.
void JSONReader::parseString(QString& into)
{
    ++m_position;
    const qsizetype start = m_position;
    m_position = plainRunEnd(start);
    if (m_position < m_text.size() && m_text[m_position] == '"') {
        ++m_position;
        assignLatin1(into, m_text.data() + start, m_position - 1 - start);
        return;
    }
    m_units.clear();
    for (qsizetype i = start; i < m_position; ++i)
        m_units.push_back(char16_t(m_text[i]));
    while (true) {
        if (atEnd())
            fail("unterminated string");
        const auto c = static_cast<unsigned char>(m_text[m_position]);
        if (c == '"') {
            ++m_position;
            assignUnits(into, m_units);
            return;
        }
        if (c < 0x20)
            fail("control character in a string");
        if (c >= 0x80) {
            utf8Sequence();
        } else if (c == '\\') {
            ++m_position;
            escape();
        } else {
            m_units.push_back(char16_t(c));
            ++m_position;
        }
    }
}

// One well-formed UTF-8 sequence: no overlong form, no surrogate, nothing
// above U+10FFFF.
void JSONReader::utf8Sequence()
{
    const auto byte = [this](qsizetype offset) { return static_cast<unsigned char>(m_text[m_position + offset]); };
    const unsigned char lead = byte(0);
    int length = 0;
    char32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        fail("invalid UTF-8 in a string");
    }
    if (m_text.size() - m_position < length)
        fail("invalid UTF-8 in a string");
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            fail("invalid UTF-8 in a string");
        code = (code << 6) | (next & 0x3F);
    }
    if (code >= 0x10000) {
        m_units.push_back(QChar::highSurrogate(code));
        m_units.push_back(QChar::lowSurrogate(code));
    } else {
        m_units.push_back(char16_t(code));
    }
    m_position += length;
}

void JSONReader::escape()
{
    const char escape = peek();
    ++m_position;
    switch (escape) {
    case '"': m_units.push_back(u'"'); break;
    case '\\': m_units.push_back(u'\\'); break;
    case '/': m_units.push_back(u'/'); break;
    case 'b': m_units.push_back(u'\b'); break;
    case 'f': m_units.push_back(u'\f'); break;
    case 'n': m_units.push_back(u'\n'); break;
    case 'r': m_units.push_back(u'\r'); break;
    case 't': m_units.push_back(u'\t'); break;
    case 'u': {
        const char16_t unit = unicodeEscape();
        if (QChar::isLowSurrogate(unit))
            fail("unpaired surrogate in \\u escape");
        if (QChar::isHighSurrogate(unit)) {
            if (peek() != '\\' || m_position + 1 >= m_text.size() || m_text[m_position + 1] != 'u')
                fail("unpaired surrogate in \\u escape");
            m_position += 2;
            const char16_t low = unicodeEscape();
            if (!QChar::isLowSurrogate(low))
                fail("unpaired surrogate in \\u escape");
            m_units.push_back(unit);
            m_units.push_back(low);
        } else {
            m_units.push_back(unit);
        }
        break;
    }
    default:
        --m_position;
        fail("unknown escape in a string");
    }
}

} // namespace velkin
