#pragma once

#include "Core/Computer/ComputerCall.h"
#include "Core/Computer/ComputerReply.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <chrono>
#include <optional>

// Sends one call over the computer socket: one connection, one request line,
// one reply line. It never fails: a call that cannot be delivered gives the
// unreachable reply, one delivered without a usable answer the interrupted
// one.
namespace velkin::ComputerSocketClient {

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
// included; concurrent calls are independent.
QCoro::Task<ComputerReply> call(ComputerCall call, QString socketPath, Config config = {});

} // namespace velkin::ComputerSocketClient
