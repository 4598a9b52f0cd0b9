#include "Providers/ServerSentEventsParser.h"

#include <QStringDecoder>

#include <optional>

namespace velkin {

namespace {

bool isContinuation(unsigned char byte) { return byte >= 0x80 && byte <= 0xBF; }

// How many bytes the sequence started by this lead byte needs, or 0 when the
// byte does not start a multi-byte sequence.
int sequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    return 0;
}

// The payload of one event block, or nothing when it has no "data:" line.
std::optional<QString> payload(QStringView block)
{
    const QString dataField = QStringLiteral("data:");
    QStringList values;
    bool found = false;
    for (QStringView line : block.split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(dataField))
            continue;
        QStringView value = line.mid(dataField.size());
        if (value.startsWith(u' '))
            value = value.mid(1);
        values.append(value.toString());
        found = true;
    }
    if (!found)
        return std::nullopt;
    return values.join(u'\n');
}

} // namespace

QByteArray ServerSentEventsParser::unfinishedTail(const QByteArray& bytes)
{
    const qsizetype count = bytes.size();
    const qsizetype first = std::max<qsizetype>(0, count - 3);
    for (qsizetype index = count - 1; index >= first; --index) {
        const auto byte = static_cast<unsigned char>(bytes.at(index));
        if (isContinuation(byte))
            continue;
        const int needed = sequenceLength(byte);
        if (needed == 0)
            return {};
        const qsizetype present = count - index;
        return present < needed ? bytes.mid(index) : QByteArray();
    }
    return {};
}

QStringList ServerSentEventsParser::feed(const QByteArray& chunk)
{
    QByteArray joined = m_unfinished + chunk;
    m_unfinished = unfinishedTail(joined);
    joined.chop(m_unfinished.size());

    // A fresh decoder per call: the held-back tail already keeps split
    // characters whole, and invalid bytes become U+FFFD.
    QStringDecoder decoder(QStringDecoder::Utf8);
    m_buffer += decoder.decode(joined);
    m_buffer.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QStringList payloads;
    const QString separator = QStringLiteral("\n\n");
    qsizetype end = m_buffer.indexOf(separator);
    qsizetype start = 0;
    while (end >= 0) {
        if (auto text = payload(QStringView(m_buffer).mid(start, end - start)))
            payloads.append(*text);
        start = end + separator.size();
        end = m_buffer.indexOf(separator, start);
    }
    m_buffer.remove(0, start);
    return payloads;
}

} // namespace velkin
