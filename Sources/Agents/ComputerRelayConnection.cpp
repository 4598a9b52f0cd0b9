#include "Agents/ComputerRelayConnection.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <QPointer>

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

namespace velkin {

namespace {

constexpr qsizetype readChunkBytes = 65'536;

} // namespace

ComputerRelayConnection::ComputerRelayConnection(int descriptor, Handler handler, Config config, QObject* parent)
    : QObject(parent)
    , m_descriptor(descriptor)
    , m_handler(std::move(handler))
    , m_config(config)
    , m_readable(descriptor, QSocketNotifier::Read)
    , m_writable(descriptor, QSocketNotifier::Write)
{
    m_writable.setEnabled(false);
    m_pause.setSingleShot(true);
    connect(&m_readable, &QSocketNotifier::activated, this, &ComputerRelayConnection::readAvailable);
    connect(&m_writable, &QSocketNotifier::activated, this, &ComputerRelayConnection::writePending);
    connect(&m_pause, &QTimer::timeout, this, &ComputerRelayConnection::close);
    m_pause.start(m_config.requestTimeout);
}

ComputerRelayConnection::~ComputerRelayConnection()
{
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
    if (!m_isClosed)
        ::close(m_descriptor);
}

void ComputerRelayConnection::readAvailable()
{
    // One read per wake-up, so that a client sending a huge line shares the
    // thread with everything else on it. The notifier stays on while a call
    // is answered (turning it off and on would wake an event loop on GLib
    // for another round each time): what comes meanwhile waits here. It is
    // read aside and added, so that what is kept between lines keeps its
    // room: growing that for every read would allocate a chunk per call.
    char chunk[readChunkBytes];
    const ssize_t count = ::read(m_descriptor, chunk, readChunkBytes);
    if (count > 0)
        m_received.append(chunk, count);
    if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (count < 0) {
        close();
        return;
    }
    if (count == 0) {
        // A client that has sent its last line still gets its answer.
        m_readable.setEnabled(false);
        m_isInputOver = true;
    }
    if (!m_isAnswering || m_received.size() > m_config.lineLimit)
        serveNext();
}

void ComputerRelayConnection::serveNext()
{
    const qsizetype newline = m_received.indexOf('\n', m_scanned);
    if (newline < 0 || newline > m_config.lineLimit) {
        // What has come is looked through once, however slowly a long line
        // arrives.
        m_scanned = m_received.size();
        if (m_received.size() > m_config.lineLimit || m_isInputOver) {
            close();
            return;
        }
        // A line begun must go on within the time-out; a connection with
        // nothing begun rests as long as it likes.
        if (m_isAnswering || m_received.isEmpty())
            m_pause.stop();
        else
            m_pause.start(m_config.requestTimeout);
        return;
    }
    if (m_isAnswering)
        return;
    // Lines are answered in turn.
    m_isAnswering = true;
    m_pause.stop();
    std::optional<ComputerCall> call;
    try {
        call = ComputerCall::fromJson(JSONText::read(QByteArrayView(m_received).first(newline)));
    } catch (const std::exception&) {
    }
    m_received.remove(0, newline + 1);
    m_scanned = 0;
    if (!call) {
        // A client that sends what is no call is answered and let go.
        m_closeAfterReply = true;
        send(JSONText::write(ComputerReply::error(badRequest.toString()).toJson()));
        return;
    }
    detach([this, call = std::move(*call)]() mutable { return answer(std::move(call)); }, this, Log::agents());
}

QCoro::Task<void> ComputerRelayConnection::answer(ComputerCall call)
{
    const QPointer guard(this);
    // A handler that fails leaves the call maybe done: the client is told
    // so, and its next line is served as ever.
    ComputerReply reply = ComputerReply::interrupted();
    try {
        reply = co_await m_handler(std::move(call));
    } catch (const std::exception& error) {
        qCWarning(Log::agents()).noquote() << "A computer call failed:" << error.what();
    }
    if (!guard || m_isClosed)
        co_return;
    QByteArray line;
    try {
        line = JSONText::write(reply.toJson());
    } catch (const JSONError&) {
        line = JSONText::write(ComputerReply::interrupted().toJson());
    }
    send(std::move(line));
}

void ComputerRelayConnection::send(QByteArray line)
{
    m_pending = std::move(line);
    m_pending.append('\n');
    m_written = 0;
    writePending();
}

void ComputerRelayConnection::writePending()
{
    while (m_written < m_pending.size()) {
        const ssize_t count = ::send(m_descriptor, m_pending.constData() + m_written,
            size_t(m_pending.size() - m_written), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count > 0) {
            m_written += count;
        } else if (count < 0 && errno == EINTR) {
            continue;
        } else if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            m_writable.setEnabled(true);
            return;
        } else {
            close();
            return;
        }
    }
    m_writable.setEnabled(false);
    m_pending.clear();
    m_isAnswering = false;
    if (m_closeAfterReply) {
        close();
        return;
    }
    serveNext();
}

void ComputerRelayConnection::close()
{
    if (m_isClosed)
        return;
    m_isClosed = true;
    m_readable.setEnabled(false);
    m_writable.setEnabled(false);
    m_pause.stop();
    ::close(m_descriptor);
    Q_EMIT closed();
}

} // namespace velkin
