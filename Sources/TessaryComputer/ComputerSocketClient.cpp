#include "TessaryComputer/ComputerSocketClient.h"

#include "Core/JSON/JSONText.h"
#include "TessaryComputer/NonBlockingSocket.h"

#include <QCoro/QCoroTimer>

namespace velkin::ComputerSocketClient {

namespace {

ComputerReply replyFrom(const std::optional<QByteArray>& line)
{
    if (!line)
        return ComputerReply::interrupted();
    try {
        return ComputerReply::fromJson(JSONText::read(*line));
    } catch (const JSONError&) {
        return ComputerReply::interrupted();
    }
}

} // namespace

KeptConnections::KeptConnections() = default;
KeptConnections::~KeptConnections() = default;

std::unique_ptr<NonBlockingSocket> KeptConnections::take()
{
    while (!m_resting.empty()) {
        std::unique_ptr<NonBlockingSocket> connection = std::move(m_resting.back());
        m_resting.pop_back();
        if (connection->isQuiet())
            return connection;
    }
    return nullptr;
}

void KeptConnections::rest(std::unique_ptr<NonBlockingSocket> connection)
{
    m_resting.push_back(std::move(connection));
}

namespace {

// The reply to a request delivered on `socket`, which rests afterwards when
// it answered and connections are kept.
QCoro::Task<ComputerReply> replyOn(std::unique_ptr<NonBlockingSocket> socket, std::optional<std::chrono::milliseconds> timeout,
    std::shared_ptr<KeptConnections> kept)
{
    const std::optional<QByteArray> line = co_await socket->readLine(timeout);
    if (line && kept)
        kept->rest(std::move(socket));
    co_return replyFrom(line);
}

} // namespace

QCoro::Task<ComputerReply> call(ComputerCall call, QString socketPath, Config config, std::shared_ptr<KeptConnections> kept)
{
    QByteArray request;
    try {
        request = JSONText::write(call.toJson());
    } catch (const JSONError&) {
        co_return ComputerReply::unreachable();
    }
    request.append('\n');

    // Delivered, the call is never sent again: the application may already
    // be acting on it. A resting connection that takes nothing was closed
    // as the application went, before the call reached it.
    while (std::unique_ptr<NonBlockingSocket> socket = kept ? kept->take() : nullptr) {
        if (co_await socket->writeAll(request, config.writeTimeout))
            co_return co_await replyOn(std::move(socket), config.replyTimeout, kept);
    }
    const auto address = UnixSocket::address(socketPath);
    for (qsizetype attempt = 0; attempt <= config.retryDelays.size(); ++attempt) {
        if (attempt > 0)
            co_await QCoro::sleepFor(config.retryDelays[attempt - 1]);
        if (!address)
            continue;
        auto socket = co_await NonBlockingSocket::connect(*address, config.connectTimeout);
        if (socket && co_await socket->writeAll(request, config.writeTimeout))
            co_return co_await replyOn(std::move(socket), config.replyTimeout, kept);
    }
    co_return ComputerReply::unreachable();
}

} // namespace velkin::ComputerSocketClient
