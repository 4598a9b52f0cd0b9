#include "Core/JSON/JSONText.h"

#include <QStringDecoder>

#include <charconv>
#include <cmath>

namespace velkin::JSONText {

namespace {

// Deep enough for any file or message of ours, shallow enough that hostile
// input cannot exhaust the stack.
constexpr int maximumDepth = 512;

class Reader {
public:
    explicit Reader(QByteArrayView text) : m_text(text) { }

    JSONValue document()
    {
        skipSpace();
        JSONValue value = parseValue(0);
        skipSpace();
        if (m_position != m_text.size())
            fail("unexpected text after the JSON value");
        return value;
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
        case '"':
            return parseString();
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

    JSONValue parseObject(int depth)
    {
        ++m_position;
        JSONValue::Object members;
        skipSpace();
        if (peek() == '}') {
            ++m_position;
            return members;
        }
        while (true) {
            skipSpace();
            if (peek() != '"')
                fail("expected a member name");
            QString key = parseString();
            skipSpace();
            expect(':', "expected ':' after a member name");
            skipSpace();
            members.insert_or_assign(std::move(key), parseValue(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++m_position;
                continue;
            }
            expect('}', "expected ',' or '}' in an object");
            return members;
        }
    }

    JSONValue parseArray(int depth)
    {
        ++m_position;
        JSONValue::Array items;
        skipSpace();
        if (peek() == ']') {
            ++m_position;
            return items;
        }
        while (true) {
            skipSpace();
            items.push_back(parseValue(depth + 1));
            skipSpace();
            if (peek() == ',') {
                ++m_position;
                continue;
            }
            expect(']', "expected ',' or ']' in an array");
            return items;
        }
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
        const auto [end, error] = std::from_chars(first, last, value);
        if (error != std::errc() || end != last || !std::isfinite(value)) {
            m_position = start;
            fail("number out of range");
        }
        return value;
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

    QString parseString()
    {
        ++m_position;
        QString result;
        qsizetype runStart = m_position;
        auto flushRun = [&] {
            if (m_position > runStart) {
                QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
                result += decoder.decode(m_text.sliced(runStart, m_position - runStart));
                if (decoder.hasError()) {
                    m_position = runStart;
                    fail("invalid UTF-8 in a string");
                }
            }
        };
        while (true) {
            if (atEnd())
                fail("unterminated string");
            const auto c = static_cast<unsigned char>(m_text[m_position]);
            if (c == '"') {
                flushRun();
                ++m_position;
                return result;
            }
            if (c < 0x20)
                fail("control character in a string");
            if (c != '\\') {
                ++m_position;
                continue;
            }
            flushRun();
            ++m_position;
            const char escape = peek();
            ++m_position;
            switch (escape) {
            case '"': result += u'"'; break;
            case '\\': result += u'\\'; break;
            case '/': result += u'/'; break;
            case 'b': result += u'\b'; break;
            case 'f': result += u'\f'; break;
            case 'n': result += u'\n'; break;
            case 'r': result += u'\r'; break;
            case 't': result += u'\t'; break;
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
                    result += QChar(unit);
                    result += QChar(low);
                } else {
                    result += QChar(unit);
                }
                break;
            }
            default:
                --m_position;
                fail("unknown escape in a string");
            }
            runStart = m_position;
        }
    }

    QByteArrayView m_text;
    qsizetype m_position = 0;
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

    void string(const QString& text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        m_out += '"';
        const QByteArray utf8 = text.toUtf8();
        for (const char c : utf8) {
            switch (c) {
            case '"': m_out += "\\\""; break;
            case '\\': m_out += "\\\\"; break;
            case '\n': m_out += "\\n"; break;
            case '\r': m_out += "\\r"; break;
            case '\t': m_out += "\\t"; break;
            case '\b': m_out += "\\b"; break;
            case '\f': m_out += "\\f"; break;
            case '/':
                m_out += m_options.escapeSlashes ? "\\/" : "/";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    m_out += "\\u00";
                    m_out += hex[(c >> 4) & 0xF];
                    m_out += hex[c & 0xF];
                } else {
                    m_out += c;
                }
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

QByteArray write(const JSONValue& value, JSONWriteOptions options)
{
    Writer writer(options);
    writer.value(value, 0);
    return writer.take();
}

} // namespace velkin::JSONText
