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

QCoro::Task<ComputerReply> call(ComputerCall call, QString socketPath, Config config)
{
    QByteArray request;
    try {
        request = JSONText::write(call.toJson());
    } catch (const JSONError&) {
        co_return ComputerReply::unreachable();
    }
    request.append('\n');

    const auto address = UnixSocket::address(socketPath);
    for (qsizetype attempt = 0; attempt <= config.retryDelays.size(); ++attempt) {
        if (attempt > 0)
            co_await QCoro::sleepFor(config.retryDelays[attempt - 1]);
        if (!address)
            continue;
        const auto socket = co_await NonBlockingSocket::connect(*address, config.connectTimeout);
        if (!socket || !co_await socket->writeAll(request, config.writeTimeout))
            continue;
        // Delivered: the application may already be acting on it, so it is
        // never sent again.
        co_return replyFrom(co_await socket->readLine(config.replyTimeout));
    }
    co_return ComputerReply::unreachable();
}

} // namespace velkin::ComputerSocketClient
