#pragma once

#include "Core/Computer/ComputerCall.h"
#include "Core/Computer/ComputerReply.h"

#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

namespace velkin {

// One tool server's connection to the computer relay, served on the thread
// it lives on without ever blocking it: the socket never waits, and reading
// and writing go on as it becomes ready. Each line is one call, handed to
// the handler once it has come whole and answered before the next line is
// looked at, however long the handler takes. The first line must begin
// within the request time-out, and a line once begun must not pause longer;
// between calls the connection may rest as long as its client likes. A line
// over the limit, a pause, an end of stream or a failed write closes it;
// a line that is no call is answered and then closed, and a call whose
// handler fails is answered as interrupted.
class ComputerRelayConnection final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<QCoro::Task<ComputerReply>(ComputerCall)>;

    struct Config {
        std::chrono::milliseconds requestTimeout;
        qsizetype lineLimit;
    };

    // Takes over `descriptor`, a connected non-blocking stream socket, and
    // closes it when it ends or goes.
    ComputerRelayConnection(int descriptor, Handler handler, Config config, QObject* parent = nullptr);
    ~ComputerRelayConnection() override;

    static constexpr QStringView badRequest = u"Bad request.";

Q_SIGNALS:
    // Once, when the connection has closed; it may be deleted then.
    void closed();

private:
    void readAvailable();
    // Serves the line gathered, if a whole one is there, else reads on.
    void serveNext();
    QCoro::Task<void> answer(ComputerCall call);
    void send(QByteArray line);
    void writePending();
    void close();

    int m_descriptor;
    Handler m_handler;
    Config m_config;
    QSocketNotifier m_readable;
    QSocketNotifier m_writable;
    QTimer m_pause;
    QByteArray m_received;
    // How much of what was received is known to hold no line feed.
    qsizetype m_scanned = 0;
    QByteArray m_pending;
    qsizetype m_written = 0;
    // Whether a call has been handed over and its reply is not yet written.
    bool m_isAnswering = false;
    // Whether the client has sent all it will.
    bool m_isInputOver = false;
    // Whether the connection ends once the pending reply is written.
    bool m_closeAfterReply = false;
    bool m_isClosed = false;
};

} // namespace velkin
