/*
 * Cuts a byte stream into lines, carrying the unfinished one in m_pending and the skip state in
 * m_skipping from one feed call to the next; finish hands out what is left once the input ends.
 */
#include "Core/JSON/InputLines.h"

#include <utility>

namespace velkin {

namespace {

QByteArray withoutCarriageReturn(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

InputLines::InputLines(qsizetype limit) : m_limit(limit) { }

QList<std::optional<QByteArray>> InputLines::feed(QByteArrayView bytes)
{
    QList<std::optional<QByteArray>> lines;
    while (!bytes.isEmpty()) {
        const qsizetype newline = bytes.indexOf('\n');
        const QByteArrayView piece = newline < 0 ? bytes : bytes.first(newline);
        if (!m_skipping) {
            m_pending.append(piece);
            // A line of exactly the limit passes; a trailing carriage return still counts here,
            // since it is removed later.
            if (m_pending.size() > m_limit) {
                m_pending.clear();
                m_skipping = true;
                lines.append(std::nullopt);
            }
        }
        if (newline < 0)
            break;
        if (!m_skipping)
            lines.append(withoutCarriageReturn(std::exchange(m_pending, {})));
        // The line feed ends a skipped line, so reading resumes with the next one.
        m_skipping = false;
        bytes = bytes.sliced(newline + 1);
    }
    return lines;
}

QList<std::optional<QByteArray>> InputLines::finish()
{
    // A skipped line left nothing pending.
    m_skipping = false;
    if (m_pending.isEmpty())
        return {};
    return { withoutCarriageReturn(std::exchange(m_pending, {})) };
}

} // namespace velkin
