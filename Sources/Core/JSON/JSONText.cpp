#include "Core/JSON/JSONText.h"

#include "Core/JSON/JSONNames.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace velkin::JSONText {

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

class Reader {
public:
    // Told the byte range of every string value (not member names), with
    // its text, as it is read.
    using StringSeen = std::function<void(qsizetype begin, qsizetype end, const QString& text)>;

    explicit Reader(QByteArrayView text, StringSeen stringSeen = {})
        : m_text(text)
        , m_stringSeen(std::move(stringSeen))
    {
    }

    JSONValue document()
    {
        skipSpace();
        JSONValue value = parseValue(0);
        skipSpace();
        if (m_position != m_text.size())
            fail("unexpected text after the JSON value");
        return value;
    }

    void elements(const std::function<void(JSONValue)>& element)
    {
        skipSpace();
        expect('[', "expected an array");
        skipSpace();
        if (peek() == ']') {
            ++m_position;
        } else {
            while (true) {
                skipSpace();
                element(parseValue(1));
                skipSpace();
                if (peek() == ',') {
                    ++m_position;
                    continue;
                }
                expect(']', "expected ',' or ']' in an array");
                break;
            }
        }
        skipSpace();
        if (m_position != m_text.size())
            fail("unexpected text after the JSON value");
    }

private:
    [[noreturn]] void fail(const char* what) const
    {
        throw JSONError(QStringLiteral("Invalid JSON at byte %1: %2.").arg(m_position).arg(QString::fromLatin1(what)));
    }

    bool atEnd() const { return m_position >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_position]; }

    void skipSpace()
    {
        while (!atEnd()) {
            const char c = m_text[m_position];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_position;
        }
    }

    void expect(char c, const char* what)
    {
        if (peek() != c)
            fail(what);
        ++m_position;
    }

    void literal(const char* word)
    {
        for (const char* c = word; *c; ++c) {
            if (peek() != *c)
                fail("unknown literal");
            ++m_position;
        }
    }

    JSONValue parseValue(int depth)
    {
        if (depth > maximumDepth)
            fail("nested too deeply");
        switch (peek()) {
        case '{':
            return parseObject(depth);
        case '[':
            return parseArray(depth);
        case '"': {
            const qsizetype begin = m_position;
            QString text = parseString();
            if (m_stringSeen)
                m_stringSeen(begin, m_position, text);
            return text;
        }
        case 't':
            literal("true");
            return true;
        case 'f':
            literal("false");
            return false;
        case 'n':
            literal("null");
            return nullptr;
        default:
            if (peek() == '-' || (peek() >= '0' && peek() <= '9'))
                return parseNumber();
            fail(atEnd() ? "unexpected end of text" : "expected a value");
        }
    }

    // An object's members go straight into the array it keeps, made as
    // large as the last object at the same depth (the records of a file
    // repeat their shape), so that most objects allocate once and move no
    // member twice. An array's elements are gathered on one stack shared by
    // every level and moved into an array of their exact size when it
    // closes.
    JSONValue parseObject(int depth)
    {
        ++m_position;
        skipSpace();
        if (peek() == '}') {
            ++m_position;
            return JSONValue::Object();
        }
        if (m_objectSizes.size() <= size_t(depth))
            m_objectSizes.resize(size_t(depth) + 1, 0);
        JSONObject::Members members;
        members.reserve(m_objectSizes[size_t(depth)]);
        while (true) {
            skipSpace();
            if (peek() != '"')
                fail("expected a member name");
            QString key = parseKey();
            skipSpace();
            expect(':', "expected ':' after a member name");
            skipSpace();
            members.emplace_back(std::move(key), parseValue(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++m_position;
                continue;
            }
            expect('}', "expected ',' or '}' in an object");
            m_objectSizes[size_t(depth)] = members.size();
            // A repeated name keeps its last value.
            return JSONValue::Object::fromMembers(std::move(members));
        }
    }

    JSONValue parseArray(int depth)
    {
        ++m_position;
        skipSpace();
        if (peek() == ']') {
            ++m_position;
            return JSONValue::Array();
        }
        const size_t first = m_items.size();
        while (true) {
            skipSpace();
            m_items.push_back(parseValue(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++m_position;
                continue;
            }
            expect(']', "expected ',' or ']' in an array");
            return taken(m_items, first);
        }
    }

    // The top of `stack` from `first` on, moved out into a vector of its own.
    static JSONValue::Array taken(JSONValue::Array& stack, size_t first)
    {
        const auto from = stack.begin() + std::ptrdiff_t(first);
        JSONValue::Array result(std::make_move_iterator(from), std::make_move_iterator(stack.end()));
        stack.erase(from, stack.end());
        return result;
    }

    JSONValue parseNumber()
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

    void skipDigits()
    {
        while (isDigit(peek()))
            ++m_position;
    }

    int hexDigit()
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

    char16_t unicodeEscape()
    {
        int unit = 0;
        for (int i = 0; i < 4; ++i)
            unit = unit * 16 + hexDigit();
        return char16_t(unit);
    }

    // A member name: plain ones (ASCII, no escape) are shared between the
    // records of the document.
    QString parseKey()
    {
        const qsizetype start = m_position + 1;
        const qsizetype end = plainRunEnd(start);
        if (end == m_text.size() || m_text[end] != '"')
            return parseString();
        m_position = end + 1;
        return m_names.name({ m_text.data() + start, size_t(end - start) });
    }

    // Where the run of printable ASCII without a quote or an escape that
    // starts at `position` ends.
    qsizetype plainRunEnd(qsizetype position) const
    {
        // Eight bytes at a time while none of them ends the run; a word
        // that may hold one is looked at byte by byte.
        constexpr quint64 ones = 0x0101010101010101ull;
        constexpr quint64 highs = 0x8080808080808080ull;
        const auto anyZero = [](quint64 word) { return (word - ones) & ~word & highs; };
        while (m_text.size() - position >= 8) {
            quint64 word;
            std::memcpy(&word, m_text.data() + position, sizeof word);
            const quint64 stops = anyZero(word ^ (ones * '"')) | anyZero(word ^ (ones * '\\'))
                | ((word - ones * 0x20) & ~word & highs) | (word & highs);
            if (stops != 0)
                break;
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
    QString parseString()
    {
        ++m_position;
        const qsizetype start = m_position;
        m_position = plainRunEnd(start);
        if (m_position < m_text.size() && m_text[m_position] == '"') {
            ++m_position;
            return QString::fromLatin1(m_text.data() + start, m_position - 1 - start);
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
                return QString(reinterpret_cast<const QChar*>(m_units.data()), qsizetype(m_units.size()));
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

    // One well-formed UTF-8 sequence: no overlong form, no surrogate,
    // nothing above U+10FFFF.
    void utf8Sequence()
    {
        const auto byte = [this](qsizetype offset) {
            return static_cast<unsigned char>(m_text[m_position + offset]);
        };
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

    void escape()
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

    QByteArrayView m_text;
    StringSeen m_stringSeen;
    qsizetype m_position = 0;
    // The text of the string being read, reused from string to string.
    std::u16string m_units;
    JSONNames m_names;
    // How many members the last object read at each depth had.
    std::vector<size_t> m_objectSizes;
    JSONValue::Array m_items;
};

class Writer {
public:
    explicit Writer(JSONWriteOptions options) : m_options(options) { }

    QByteArray take() { return std::move(m_out); }

    void value(const JSONValue& value, int depth)
    {
        switch (value.kind()) {
        case JSONValue::Kind::Null:
            m_out += "null";
            break;
        case JSONValue::Kind::Bool:
            m_out += *value.boolean() ? "true" : "false";
            break;
        case JSONValue::Kind::Number:
            number(*value.number());
            break;
        case JSONValue::Kind::String:
            string(*value.string());
            break;
        case JSONValue::Kind::Array:
            array(*value.array(), depth);
            break;
        case JSONValue::Kind::Object:
            object(*value.object(), depth);
            break;
        }
    }

private:
    void newline(int depth)
    {
        if (!m_options.pretty)
            return;
        m_out += '\n';
        m_out.append(QByteArray(depth * 2, ' '));
    }

    void array(const JSONValue::Array& items, int depth)
    {
        m_out += '[';
        bool first = true;
        for (const auto& item : items) {
            if (!first)
                m_out += ',';
            first = false;
            newline(depth + 1);
            value(item, depth + 1);
        }
        if (!items.empty())
            newline(depth);
        m_out += ']';
    }

    void object(const JSONValue::Object& members, int depth)
    {
        m_out += '{';
        bool first = true;
        for (const auto& [key, member] : members) {
            if (!first)
                m_out += ',';
            first = false;
            newline(depth + 1);
            string(key);
            m_out += m_options.pretty ? " : " : ":";
            value(member, depth + 1);
        }
        if (!members.empty())
            newline(depth);
        m_out += '}';
    }

    void number(double x)
    {
        if (!std::isfinite(x))
            throw JSONError(QStringLiteral("JSON cannot carry the number %1.").arg(x));
        constexpr double twoTo63 = 9223372036854775808.0;
        char buffer[32];
        std::to_chars_result written;
        if (x == std::trunc(x) && x >= -twoTo63 && x < twoTo63)
            written = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(x));
        else
            written = std::to_chars(buffer, buffer + sizeof buffer, x);
        m_out.append(buffer, written.ptr - buffer);
    }

    bool needsEscape(char16_t c) const
    {
        return c < 0x20 || c == u'"' || c == u'\\' || (c == u'/' && m_options.escapeSlashes);
    }

    // Writes straight from UTF-16: runs of plain ASCII are copied as they
    // are, other characters go through Qt's encoder run by run.
    void string(const QString& text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        m_out += '"';
        const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
        const qsizetype size = text.size();
        qsizetype i = 0;
        while (i < size) {
            // Plain ASCII is copied in the same pass that looks for its end,
            // into room for all that is left: a long run (an image's base64)
            // is one pass and one allocation.
            const qsizetype at = m_out.size();
            m_out.resize(at + (size - i));
            char* out = m_out.data() + at;
            qsizetype end = i;
            while (end < size && units[end] < 0x80 && !needsEscape(units[end]))
                *out++ = char(units[end++]);
            m_out.resize(at + (end - i));
            if (end > i) {
                i = end;
                continue;
            }
            while (end < size && units[end] >= 0x80)
                ++end;
            if (end > i) {
                m_out += QStringView(units + i, end - i).toUtf8();
                i = end;
                continue;
            }
            const char16_t c = units[i++];
            switch (c) {
            case u'"': m_out += "\\\""; break;
            case u'\\': m_out += "\\\\"; break;
            case u'\n': m_out += "\\n"; break;
            case u'\r': m_out += "\\r"; break;
            case u'\t': m_out += "\\t"; break;
            case u'\b': m_out += "\\b"; break;
            case u'\f': m_out += "\\f"; break;
            case u'/': m_out += "\\/"; break;
            default:
                m_out += "\\u00";
                m_out += hex[(c >> 4) & 0xF];
                m_out += hex[c & 0xF];
            }
        }
        m_out += '"';
    }

    JSONWriteOptions m_options;
    QByteArray m_out;
};

} // namespace

JSONValue read(QByteArrayView utf8)
{
    return Reader(utf8).document();
}

void readArray(QByteArrayView utf8, const std::function<void(JSONValue)>& element)
{
    Reader(utf8).elements(element);
}

QByteArray replaceStrings(QByteArrayView utf8, const std::function<std::optional<QString>(const QString&)>& replace)
{
    struct Replacement {
        qsizetype begin;
        qsizetype end;
        QByteArray text;
    };
    std::vector<Replacement> replacements;
    Reader(utf8, [&](qsizetype begin, qsizetype end, const QString& text) {
        const std::optional<QString> replaced = replace(text);
        if (!replaced)
            return;
        // The new text keeps the old one's way of writing slashes.
        const bool escapeSlashes = QByteArrayView(utf8.data() + begin, end - begin).contains("\\/");
        replacements.push_back({ begin, end, write(*replaced, { .escapeSlashes = escapeSlashes }) });
    }).document();
    if (replacements.empty())
        return utf8.toByteArray();
    QByteArray out;
    out.reserve(utf8.size());
    qsizetype copied = 0;
    for (const Replacement& replacement : replacements) {
        out.append(utf8.data() + copied, replacement.begin - copied);
        out.append(replacement.text);
        copied = replacement.end;
    }
    out.append(utf8.data() + copied, utf8.size() - copied);
    return out;
}

QByteArray write(const JSONValue& value, JSONWriteOptions options)
{
    Writer writer(options);
    writer.value(value, 0);
    return writer.take();
}

} // namespace velkin::JSONText
