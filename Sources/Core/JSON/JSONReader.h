#pragma once

#include "Core/JSON/JSONNames.h"
#include "Core/JSON/JSONText.h"
#include "Core/JSON/JSONValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velkin {

// The strict reader behind `JSONText`'s reading (see there for what it
// accepts and how it fails). It reads each value into the one it is given
// and reuses what that value already holds wherever the new text has the
// same shape: an object's members and an array's elements are read over the
// old ones in place, a string into an unshared string with room for it, and
// a member name that is the old one at its place is kept without a lookup.
// A long array of records read element by element into one value then
// allocates little beyond the strings its reader keeps (a kept string is
// shared, so it is never written over).
class JSONReader {
public:
    // Told the byte range of every string value (not member names), with
    // its text, as it is read.
    using StringSeen = std::function<void(qsizetype begin, qsizetype end, const QString& text)>;

    explicit JSONReader(QByteArrayView text, StringSeen stringSeen = {});
    // A document read piece by piece, only through elements().
    explicit JSONReader(JSONText::ReadMore more);

    JSONValue document();
    // The document must be an array; each element is read into the same
    // value, which `element` is lent until the next one is read.
    void elements(const std::function<void(const JSONValue&)>& element);

private:
    [[noreturn]] void fail(const char* what) const;

    // Called around every token: kept inline (the compiler would not inline
    // them into the larger readers on its own; the calls were a twentieth
    // of a large file's reading), so that the usual case (no space, the
    // expected character) is one comparison.
    bool atEnd() const { return m_position >= m_text.size(); }
    char peek() const { return atEnd() ? '\0' : m_text[m_position]; }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
    Q_ALWAYS_INLINE void skipSpace()
    {
        if (!atEnd() && isSpace(m_text[m_position]))
            skipSpaces();
    }
    void skipSpaces();
    Q_ALWAYS_INLINE void expect(char c, const char* what)
    {
        if (peek() != c)
            fail(what);
        ++m_position;
    }
    void literal(std::string_view word);

    // Only a document read piece by piece has more to read: these read on
    // where what was read so far ends.
    void skipSpaceReadingOn();
    void readElement(JSONValue& into);
    // Drops what was read before the position and reads the next piece,
    // at least as long as what is kept, so that an element read again and
    // again costs no more than twice its reading. Whether any came.
    bool readMore();

    void parseValue(JSONValue& into, int depth);
    void parseObject(JSONValue& into, int depth);
    void parseArray(JSONValue& into, int depth);
    void parseItems(JSONValue::Array& items, int depth);
    double parseNumber();
    void skipDigits();
    int hexDigit();
    char16_t unicodeEscape();
    bool atName(const QString& name);
    QString parseKey();
    qsizetype plainRunEnd(qsizetype position) const;
    void parseString(QString& into);
    void utf8Sequence();
    void escape();

    QByteArrayView m_text;
    StringSeen m_stringSeen;
    qsizetype m_position = 0;
    // A document read piece by piece: the source, the pieces being read
    // (`m_text` views them), where they start in the document, and whether
    // the source has ended. A whole text has ended from the start.
    JSONText::ReadMore m_more;
    QByteArray m_pieces;
    qsizetype m_offset = 0;
    bool m_ended = true;
    // The text of the string being read, reused from string to string.
    std::u16string m_units;
    JSONNames m_names;
    // How many members the last object read at each depth had.
    std::vector<size_t> m_objectSizes;
    // The elements of the new arrays being read, on one stack for all levels.
    JSONValue::Array m_items;
};

} // namespace velkin
