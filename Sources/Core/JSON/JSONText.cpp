/*
 * Turns JSON text into values and values back into UTF-8 text. Reading is handed to a JSONReader
 * made for one call, which gives the whole document or one element after another. Writing walks
 * the value recursively: value() chooses by kind, array() and object() come back to it one level
 * deeper, and all of them append to one byte buffer that take() gives up at the end. String
 * replacement joins both halves: it notes byte ranges while the reader runs, then splices newly
 * written strings between the untouched bytes.
 */
#include "Core/JSON/JSONText.h"

#include "Core/JSON/JSONReader.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace velkin::JSONText {

namespace {

class Writer {
public:
    explicit Writer(JSONWriteOptions options) : m_options(options) { }

    // Moves the buffer out, so it has to be the last call on a writer.
    QByteArray take() { return std::move(m_out); }

    void value(const JSONValue& value, int depth)
    {
        // The kind is the index of the alternative held, so in each case the matching accessor has
        // a value and can be dereferenced unchecked.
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
        // An empty array stays "[]" in pretty form too; otherwise the closing bracket goes on its
        // own line at the depth of the opening one.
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
        // to_chars would write "inf" or "nan" here, which JSON has no form for.
        if (!std::isfinite(x))
            throw JSONError(QStringLiteral("JSON cannot carry the number %1.").arg(x));
        constexpr double twoTo63 = 9223372036854775808.0;
        // Room enough for both forms, so the result's error code is not looked at: a 64-bit
        // integer takes at most 20 characters, a shortest double at most 24.
        char buffer[32];
        std::to_chars_result written;
        // The range is tested before the cast, which is undefined for a double that does not fit;
        // 2^63 itself is already one too many. Without the integer branch 100000 would come out as
        // "1e+05", the shorter form.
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
            // Both halves of a surrogate pair lie above 0x80, so a pair stays within one run and
            // reaches the encoder whole.
            while (end < size && units[end] >= 0x80)
                ++end;
            if (end > i) {
                m_out += QStringView(units + i, end - i).toUtf8();
                i = end;
                continue;
            }
            // Both loops stopped at once, so this is an ASCII unit that needs an escape. A slash
            // gets here only with escapeSlashes set.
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
    return JSONReader(utf8).document();
}

void readArray(QByteArrayView utf8, const std::function<void(const JSONValue&)>& element)
{
    JSONReader(utf8).elements(element);
}

void readArray(const ReadMore& more, const std::function<void(const JSONValue&)>& element)
{
    JSONReader(more).elements(element);
}

QByteArray replaceStrings(QByteArrayView utf8, const std::function<std::optional<QString>(const QString&)>& replace)
{
    struct Replacement {
        qsizetype begin;
        qsizetype end;
        QByteArray text;
    };
    std::vector<Replacement> replacements;
    // Only the callback's findings matter; the value read is dropped. The splice below relies on
    // ranges that arrive in ascending order without overlap and take in the quotes, since write()
    // puts quotes of its own around the new text.
    JSONReader(utf8, [&](qsizetype begin, qsizetype end, const QString& text) {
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
    // `copied` is the end of the input dealt with so far. In ["a","b"] with b replaced by xyz the
    // range is 5 to 8: bytes 0 to 4 are copied, "xyz" follows in its quotes, and the closing
    // bracket at 8 is added after the loop.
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
    // A number that cannot be written throws from the middle of the walk, and the partial text is
    // dropped with the writer.
    Writer writer(options);
    writer.value(value, 0);
    return writer.take();
}

} // namespace velkin::JSONText
