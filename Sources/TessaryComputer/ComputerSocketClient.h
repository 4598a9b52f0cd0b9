#pragma once

#include "Core/Computer/ComputerCall.h"
#include "Core/Computer/ComputerReply.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// Sends one call over the computer socket: one request line, one reply line.
// It never fails: a call that cannot be delivered gives the unreachable
// reply, one delivered without a usable answer the interrupted one.
namespace velkin {

class NonBlockingSocket;

namespace ComputerSocketClient {

// Connections that answered a call and rest for the next one, shared by the
// calls of one tool server to one socket: each call takes one (or connects
// when none rests) and gives it back once answered, so calls one after the
// other share a connection, and calls at once each have their own. A
// connection the application closed meanwhile (it quit, or restarted) is
// let go before anything is sent on it, and the call connects anew.
class KeptConnections {
public:
    KeptConnections();
    ~KeptConnections();
    KeptConnections(const KeptConnections&) = delete;
    KeptConnections& operator=(const KeptConnections&) = delete;

    // A resting connection fit for a call; nothing when none is.
    std::unique_ptr<NonBlockingSocket> take();
    void rest(std::unique_ptr<NonBlockingSocket> connection);

private:
    std::vector<std::unique_ptr<NonBlockingSocket>> m_resting;
};

struct Config {
    // The pauses before the second to fifth attempt to connect and send.
    QList<std::chrono::milliseconds> retryDelays { std::chrono::milliseconds(250), std::chrono::milliseconds(500),
        std::chrono::milliseconds(1000), std::chrono::milliseconds(2000) };
    // A listener that does not take the connection in this time fails the
    // attempt.
    std::chrono::milliseconds connectTimeout { 2000 };
    // A peer that stops reading the request for this long fails the attempt.
    std::chrono::milliseconds writeTimeout { 10'000 };
    // None by default: the application answers only when the call has
    // finished, and a call may wait as long as the user takes to approve it.
    std::optional<std::chrono::milliseconds> replyTimeout;
};

// Waits on the caller's event loop, never blocking its thread, pauses
// included; concurrent calls are independent. Without `kept`, the call has a
// connection of its own, closed once answered.
QCoro::Task<ComputerReply> call(ComputerCall call, QString socketPath, Config config = {},
    std::shared_ptr<KeptConnections> kept = {});

} // namespace ComputerSocketClient

} // namespace velkin
