#include "TessaryComputer/ComputerSocketClient.h"

#include "Core/JSON/JSONText.h"
#include "Core/Computer/UnixSocket.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <system_error>
#include <thread>

#include <unistd.h>

namespace velkin::ComputerSocketClient {

namespace {

class Connection {
public:
    explicit Connection(int descriptor) : m_descriptor(descriptor) { }
    ~Connection() { ::close(m_descriptor); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int descriptor() const { return m_descriptor; }

private:
    int m_descriptor;
};

ComputerReply awaitReply(const Connection& connection, const Config& config)
{
    if (config.replyTimeout && !UnixSocket::setReceiveTimeout(connection.descriptor(), *config.replyTimeout))
        return ComputerReply::interrupted();
    const auto line = UnixSocket::readLine(connection.descriptor());
    if (!line)
        return ComputerReply::interrupted();
    try {
        return ComputerReply::fromJson(JSONText::read(*line));
    } catch (const JSONError&) {
        return ComputerReply::interrupted();
    }
}

} // namespace

ComputerReply exchange(const ComputerCall& call, const QString& socketPath, const Config& config)
{
    QByteArray request;
    try {
        request = JSONText::write(call.toJson());
    } catch (const JSONError&) {
        return ComputerReply::unreachable();
    }
    request.append('\n');

    for (qsizetype attempt = 0; attempt <= config.retryDelays.size(); ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(config.retryDelays[attempt - 1]);
        const auto descriptor = UnixSocket::connect(socketPath, config.connectTimeout);
        if (!descriptor)
            continue;
        const Connection connection(*descriptor);
        if (!UnixSocket::setSendTimeout(connection.descriptor(), config.writeTimeout)
            || !UnixSocket::writeAll(connection.descriptor(), request))
            continue;
        // Delivered: the application may already be acting on it, so it is
        // never sent again.
        return awaitReply(connection, config);
    }
    return ComputerReply::unreachable();
}

QCoro::Task<ComputerReply> call(ComputerCall call, QString socketPath, Config config)
{
    QPromise<ComputerReply> promise;
    QFuture<ComputerReply> reply = promise.future();
    promise.start();
    try {
        std::thread([promise = std::move(promise), call = std::move(call), socketPath = std::move(socketPath),
                        config = std::move(config)]() mutable {
            promise.addResult(exchange(call, socketPath, config));
            promise.finish();
        }).detach();
    } catch (const std::system_error&) {
        // No thread for it: the call never left this process.
        co_return ComputerReply::unreachable();
    }
    co_return co_await reply;
}

} // namespace velkin::ComputerSocketClient
