/*
 * Takes the data out of finished events, while the reader owns the bytes kept between calls. The
 * two views of the pending line complement each other: the decoded text stops where the held-back
 * bytes of a split character begin.
 */
#include "Providers/ServerSentEventsParser.h"

#include "Core/Support/Text.h"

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

} // namespace

QByteArray ServerSentEventsParser::unfinishedTail(const QByteArray& bytes)
{
    const qsizetype count = bytes.size();
    // A character has at most four bytes, so an unfinished one has its lead byte among the last
    // three.
    const qsizetype first = std::max<qsizetype>(0, count - 3);
    for (qsizetype index = count - 1; index >= first; --index) {
        const auto byte = static_cast<unsigned char>(bytes.at(index));
        if (isContinuation(byte))
            continue;
        const int needed = sequenceLength(byte);
        if (needed == 0)
            return {};
        const qsizetype present = count - index;
        // E2 82 needs three bytes and has two, so both are returned; E2 82 AC is complete and
        // gives none.
        return present < needed ? bytes.mid(index) : QByteArray();
    }
    return {};
}

QStringList ServerSentEventsParser::feed(const QByteArray& chunk)
{
    QStringList payloads;
    for (auto& event : m_reader.feed(chunk))
        payloads.append(std::move(event.data));
    return payloads;
}

QByteArray ServerSentEventsParser::unfinished() const
{
    return unfinishedTail(m_reader.pendingLine().toByteArray());
}

QString ServerSentEventsParser::buffer() const
{
    const QByteArrayView line = m_reader.pendingLine();
    return Text::fromUtf8(line.first(line.size() - unfinished().size()));
}

} // namespace velkin
