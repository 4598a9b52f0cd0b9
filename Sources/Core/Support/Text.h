#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <optional>

namespace velkin::Text {

// "Whitespace" is spaces and tabs (Unicode space separators and U+0009);
// "newlines" are U+000A to U+000D, U+0085, U+2028 and U+2029. Rules name one
// or both, so the two trims are kept apart on purpose.
bool isWhitespace(QChar c);
bool isNewline(QChar c);
bool isWhitespaceOrNewline(QChar c);

// Whether the text holds a C0 or C1 control character or DEL (U+0000 to
// U+001F, U+007F to U+009F): what a name, a path or a line must not carry.
bool containsControlCharacter(QStringView text);

QString trimmedWhitespace(QStringView text);
QString trimmedWhitespaceAndNewlines(QStringView text);

// Every run of whitespace and newlines replaced by one space, none at the ends.
QString collapsed(QStringView text);

// User-perceived characters (grapheme clusters).
qsizetype characterCount(QStringView text);
QString prefixCharacters(QStringView text, qsizetype count);

// Texts longer than `limit` characters become their first `limit` - 1
// characters and "…", so exactly `limit` characters.
QString clipped(const QString& text, qsizetype limit);

// At most `limit` UTF-16 units, never ending inside a surrogate pair.
QString prefixUtf16(QStringView text, qsizetype limit);

// Every UTF-8 decode goes through these, because Qt's own decoders take a
// U+FEFF at the start of their input for a byte-order mark and drop it: text
// that begins with one would change on its way through a file or a message.

// The text of UTF-8 bytes, invalid sequences replaced, a leading U+FEFF kept.
QString fromUtf8(QByteArrayView bytes);

// The text of UTF-8 bytes, or nothing when they are not valid UTF-8.
std::optional<QString> fromStrictUtf8(QByteArrayView bytes);

// A decoder for UTF-8 that arrives in pieces, a leading U+FEFF kept even
// when a piece boundary splits it.
QStringDecoder utf8Decoder();

// Letter case and accents dropped the same way on every machine: decomposed,
// the non-spacing marks removed, then case-folded; no locale is involved.
QString withoutAccentsAndCase(QStringView text);

} // namespace velkin::Text
