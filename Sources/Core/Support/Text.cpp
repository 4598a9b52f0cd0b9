#include "Core/Support/Text.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace velkin::Text {

bool isWhitespace(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

bool isNewline(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

bool isWhitespaceOrNewline(QChar c)
{
    return isWhitespace(c) || isNewline(c);
}

bool containsControlCharacter(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

namespace {

template<typename Predicate>
QString trimmed(QStringView text, Predicate isBlank)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.sliced(start, end - start).toString();
}

} // namespace

QString trimmedWhitespace(QStringView text)
{
    return trimmed(text, isWhitespace);
}

QString trimmedWhitespaceAndNewlines(QStringView text)
{
    return trimmed(text, isWhitespaceOrNewline);
}

QString collapsed(QStringView text)
{
    QString result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (isWhitespaceOrNewline(c)) {
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace)
            result += u' ';
        pendingSpace = false;
        result += c;
    }
    return result;
}

qsizetype characterCount(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString prefixCharacters(QStringView text, qsizetype count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype end = text.size();
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype next = finder.toNextBoundary();
        if (next == -1)
            return text.toString();
        end = next;
    }
    return text.first(end).toString();
}

QString prefixUtf16(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    qsizetype end = qMax<qsizetype>(limit, 0);
    if (end > 0 && text[end - 1].isHighSurrogate())
        --end;
    return text.first(end).toString();
}

QString withoutAccentsAndCase(QStringView text)
{
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString result;
    result.reserve(decomposed.size());
    for (const char32_t scalar : decomposed.toStdU32String()) {
        if (QChar::category(scalar) != QChar::Mark_NonSpacing)
            result += QString::fromUcs4(&scalar, 1);
    }
    return result.toCaseFolded();
}

QString clipped(const QString& text, qsizetype limit)
{
    if (characterCount(text) <= limit)
        return text;
    return prefixCharacters(text, limit - 1) + u'\u2026';
}

QString fromUtf8(QByteArrayView bytes)
{
    // Qt's one-shot decode drops one byte-order mark at the start and keeps the
    // rest, so the leading ones are carried over by hand: it never sees one.
    static constexpr QByteArrayView bom("\xEF\xBB\xBF");
    qsizetype marks = 0;
    while (bytes.sliced(marks * bom.size()).startsWith(bom))
        ++marks;
    if (marks == 0)
        return QString::fromUtf8(bytes);
    return QString(marks, QChar(0xFEFF)) + QString::fromUtf8(bytes.sliced(marks * bom.size()));
}

std::optional<QString> fromStrictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QStringDecoder utf8Decoder()
{
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
}

} // namespace velkin::Text
