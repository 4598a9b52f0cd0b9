#pragma once

#include "Agents/ComputerRelayConnection.h"
#include "Core/Computer/UnixSocket.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Sleeper.h"

#include <QObject>
#include <QSocketNotifier>
#include <QString>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <sys/types.h>
#include <unistd.h>

namespace velkin {

// The relay's limits and pace.
struct ComputerRelayConfig {
    std::chrono::milliseconds watchdogPeriod { 2000 };
    // The longest a client may take to send its first request line, and any
    // line once it has begun.
    std::chrono::milliseconds requestTimeout { 30'000 };
    qsizetype lineLimit = UnixSocket::maximumLineBytes;
    // The only user whose processes are served: this process's own.
    uid_t user = ::geteuid();
};


// The application's end of the computer socket, through which the agents'
// tool servers hand over every tool call: a request line and its reply line
// at a time, on a connection that a tool server keeps for its life. Every
// connection is served on the main thread, where the handlers answer, by a
// ComputerRelayConnection whose socket never blocks it: a call's line is
// handed to the handler as soon as it has come, with no other thread to wake
// on the way in or out, and waits without a time limit, however long the
// user takes.
//
// The socket is made inside a folder that only this user may enter, so there
// is no moment at which another user could connect, and each connection's
// peer must be this user before a byte of it is read. A request line must
// arrive within the request time-out and stay within the line limit.
class ComputerRelay final : public QObject {
    Q_OBJECT
public:
    using Handler = ComputerRelayConnection::Handler;

    struct Dependencies {
        QString socketPath;
        // Serves one call on the main thread.
        Handler handler;
        // Paces the watchdog.
        Sleeper& sleeper;
    };

    using Config = ComputerRelayConfig;

    explicit ComputerRelay(Dependencies dependencies, Config config = {}, QObject* parent = nullptr);
    // Stops listening and ends every connection; calls still waiting are
    // answered nowhere.
    ~ComputerRelay() override;

    // Takes the path over (whatever is there goes) and listens. Throws
    // ComputerRelayError; on failure the relay is left idle.
    void start();
    // Stops listening and removes the socket file when it is still the one
    // made here.
    void stop();
    bool isHealthy() const;
    // Listens again when the socket file went away or was replaced and
    // nothing answers on the path; false when it is not listening afterwards
    // (another process answers there, or starting failed).
    bool ensureRunning();
    // Calls ensureRunning() every watchdog period until the relay goes.
    void startWatchdog();

private:
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    std::optional<FileIdentity> fileIdentity() const;
    void acceptConnections();

    Dependencies m_dependencies;
    Config m_config;
    int m_listener = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::optional<FileIdentity> m_bound;
    CancelToken m_stopWatchdog;
    bool m_isWatching = false;
};

} // namespace velkin
