/*
 * Turns a connection's bytes into a response head and body bytes with a state machine that can
 * stop at any byte and go on at the next feed(). Lines are gathered in m_pending; readHeadLine()
 * takes them until the blank line, where frameBody() picks the state for the body. A chunked body
 * goes round ChunkSize, ChunkData and ChunkEnd until a size of zero, then through Trailers to
 * Done. A body without a length or chunks is finished only by endedByClose().
 */
#include "HTTP/HTTPResponseReader.h"

#include "HTTP/HTTPLoadError.h"

#include <algorithm>

namespace velkin {

namespace {

[[noreturn]] void malformed(const char* what)
{
    throw HTTPLoadError(HTTPLoadError::Kind::BadResponse,
        QStringLiteral("The server's answer was not a valid HTTP response (%1).").arg(QLatin1String(what)));
}

// Compares whole items of a comma-separated list: "close" is found in "Upgrade, Close" but not in
// "closed".
bool hasToken(const QByteArray& list, QByteArrayView token)
{
    for (const QByteArray& item : list.split(','))
        if (item.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QByteArray HTTPResponseReader::feed(QByteArrayView bytes)
{
    QByteArray body;
    while (!bytes.isEmpty() && m_state != State::Done) {
        if (m_state == State::Length || m_state == State::ChunkData) {
            const qsizetype take = qsizetype(std::min<qint64>(m_remaining, bytes.size()));
            body.append(bytes.first(take));
            bytes = bytes.sliced(take);
            m_remaining -= take;
            if (m_remaining == 0)
                m_state = m_state == State::Length ? State::Done : State::ChunkEnd;
            continue;
        }
        // The bytes are left unconsumed, so m_overrun is set below; that changes nothing, as
        // frameBody() has already cleared m_keepAlive for this state.
        if (m_state == State::UntilClose) {
            body.append(bytes);
            break;
        }
        // The head and the chunks' framing come in lines.
        const qsizetype lineFeed = bytes.indexOf('\n');
        const qsizetype take = lineFeed < 0 ? bytes.size() : lineFeed + 1;
        m_pending.append(bytes.first(take));
        bytes = bytes.sliced(take);
        // Checked before the line is complete, so input without a line feed cannot grow the buffer
        // from call to call.
        if (m_pending.size() > headLimit)
            malformed("a line too long");
        QByteArray line;
        if (!takeLine(line))
            continue;
        switch (m_state) {
        case State::Head:
            readHeadLine(line);
            break;
        case State::ChunkSize: {
            // An extension after the semicolon is dropped: "1a;x=y" is read as hexadecimal 1a, 26
            // bytes. An empty or overflowing size leaves ok false.
            const QByteArray size = line.first(line.contains(';') ? line.indexOf(';') : line.size()).trimmed();
            bool ok = false;
            m_remaining = size.toLongLong(&ok, 16);
            if (!ok || m_remaining < 0)
                malformed("a chunk's size");
            m_state = m_remaining == 0 ? State::Trailers : State::ChunkData;
            break;
        }
        case State::ChunkEnd:
            if (!line.isEmpty())
                malformed("a chunk's end");
            m_state = State::ChunkSize;
            break;
        case State::Trailers:
            // Trailers count toward the same total as the head, so an endless run of them fails.
            m_headSize += line.size();
            if (m_headSize > headLimit)
                malformed("a head too large");
            if (line.isEmpty())
                m_state = State::Done;
            break;
        default:
            break;
        }
    }
    // Bytes after the end belong to no request, so keepsConnection() then refuses to reuse the
    // connection.
    if (!bytes.isEmpty())
        m_overrun = true;
    return body;
}

bool HTTPResponseReader::takeLine(QByteArray& line)
{
    if (!m_pending.endsWith('\n'))
        return false;
    line = std::exchange(m_pending, {});
    line.chop(line.endsWith("\r\n") ? 2 : 1);
    return true;
}

void HTTPResponseReader::readHeadLine(const QByteArray& line)
{
    // Two more for the line ending, so blank lines count as well. The sum is not reset after an
    // interim head, which bounds a run of those too.
    m_headSize += line.size() + 2;
    if (m_headSize > headLimit)
        malformed("a head too large");
    // Zero means that no status line has been read yet; an accepted status is at least 100.
    if (m_head.status == 0) {
        // The status line: HTTP/1.x, three digits, a reason.
        const QList<QByteArray> parts = line.split(' ');
        bool ok = false;
        const int status = parts.value(1).size() == 3 ? parts.value(1).toInt(&ok) : 0;
        if (!line.startsWith("HTTP/1.") || line.size() < 8 || !ok || status < 100)
            malformed("its status line");
        m_head.status = status;
        // The character after "HTTP/1." is the minor version: 1.0 closes by default, later ones
        // stay open. frameBody() lets the Connection header override this.
        m_keepAlive = line.at(7) != '0';
        return;
    }
    if (!line.isEmpty()) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0 || line.front() == ' ' || line.front() == '\t')
            malformed("a header line");
        m_head.headers.append({ line.left(colon).trimmed(), line.mid(colon + 1).trimmed() });
        return;
    }
    // An interim answer (100 Continue, 103 Early Hints) precedes the real one.
    if (m_head.status < 200) {
        // Status zero makes the next line be read as a status line, and the state stays Head, so
        // hasHead() does not report an interim answer.
        m_head = {};
        return;
    }
    frameBody();
}

void HTTPResponseReader::frameBody()
{
    if (const auto connection = m_head.header("Connection")) {
        if (hasToken(*connection, "close"))
            m_keepAlive = false;
        else if (hasToken(*connection, "keep-alive"))
            m_keepAlive = true;
    }
    const auto transfer = m_head.header("Transfer-Encoding");
    const auto length = m_head.header("Content-Length");
    // The order matters: a response that can have no body is done whatever its headers say, and a
    // transfer coding takes precedence over a length.
    if (m_bodiless || m_head.status == 204 || m_head.status == 304) {
        m_state = State::Done;
    } else if (transfer) {
        if (!transfer->trimmed().toLower().endsWith("chunked"))
            malformed("a transfer coding other than chunked");
        m_state = State::ChunkSize;
    } else if (length) {
        bool ok = false;
        m_remaining = length->toLongLong(&ok);
        if (!ok || m_remaining < 0)
            malformed("its length");
        m_state = m_remaining == 0 ? State::Done : State::Length;
    } else {
        m_state = State::UntilClose;
        m_keepAlive = false;
    }
}

// In a state other than UntilClose or Done the response was cut short, and the result is false.
bool HTTPResponseReader::endedByClose()
{
    if (m_state == State::UntilClose)
        m_state = State::Done;
    m_keepAlive = false;
    return m_state == State::Done;
}

} // namespace velkin
