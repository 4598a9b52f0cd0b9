/*
 * Cuts, cleans, hashes and dates memory texts without any shared state. line() flattens and trims
 * first and cuts last through clipAtLine(), so the limit counts only text that is kept.
 */
#include "Core/Memory/MemoryRules.h"

#include "Core/Support/Text.h"

#include <algorithm>

namespace velkin {

qsizetype MemoryRules::limit(MemoryFile file)
{
    return file == MemoryFile::Profile ? profileLimit : volatileLimit;
}

QString MemoryRules::clipAtLine(QStringView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.toString();
    // The scan starts at the limit itself, since a line feed there leaves exactly that many units
    // before it: "abc\ndef" with limit 3 gives "abc". It ends at 1, so a line feed at index 0 does
    // not cut the text to nothing.
    for (qsizetype position = limit; position >= 1; --position) {
        if (text[position] == u'\n')
            return text.first(position).toString();
    }
    const qsizetype cut = limit > 0 && text[limit - 1].isHighSurrogate() ? limit - 1 : limit;
    return text.first(std::max<qsizetype>(cut, 0)).toString();
}

std::optional<QString> MemoryRules::line(QStringView text)
{
    QString flat = text.toString();
    flat.replace(u'\r', u' ');
    flat.replace(u'\n', u' ');
    QString cleaned = Text::trimmedWhitespace(flat);
    // One list marker goes; a bare "-" is a marker with nothing after it.
    if (cleaned == u"-" || cleaned.startsWith(u"- "))
        cleaned = Text::trimmedWhitespace(QStringView(cleaned).sliced(1));
    if (cleaned.isEmpty())
        return std::nullopt;
    return clipAtLine(cleaned, lineLimit);
}

QString MemoryRules::fingerprint(QStringView text)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : text.toUtf8()) {
        // Through quint8 first: where char is signed, a byte above 0x7F would otherwise extend its
        // sign into the upper bits and change the hash.
        hash ^= quint64(quint8(byte));
        hash *= 1099511628211ULL;
    }
    return QString::number(hash, 16);
}

QString MemoryRules::utcDay(const QDateTime& time)
{
    const QDate day = time.toUTC().date();
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

} // namespace velkin
