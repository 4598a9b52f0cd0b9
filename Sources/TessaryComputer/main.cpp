#include "Core/Computer/ComputerTools.h"
#include "Core/Support/SystemSleeper.h"
#include "Core/ToolServer/ComputerMCPServer.h"
#include "Core/ToolServer/MCPToolset.h"
#include "TessaryComputer/ComputerSocketClient.h"
#include "TessaryComputer/ReadLoop.h"
#include "TessaryComputer/StandardOutput.h"
#include "Core/Computer/UnixSocket.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdlib>

#include <unistd.h>

using namespace velkin;

namespace {

// Every usable call goes to the application over the computer socket, on a
// connection kept for the next call; with no socket or no token there is
// nobody to ask.
ComputerMCPServer::Forward socketForward(QString socketPath, QString token)
{
    return [socketPath, token, config = ComputerSocketClient::Config {},
               kept = std::make_shared<ComputerSocketClient::KeptConnections>()](
               QString wireName, JSONValue::Object arguments) -> QCoro::Task<ComputerReply> {
        if (socketPath.isEmpty() || token.isEmpty())
            return []() -> QCoro::Task<ComputerReply> { co_return ComputerReply::unreachable(); }();
        return ComputerSocketClient::call({ token, std::move(wireName), std::move(arguments) }, socketPath, config, kept);
    };
}

} // namespace

int main(int argc, char* argv[])
{
    // A reader of standard output that goes away must not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    // Qt's own event dispatcher rather than GLib's: a socket notifier
    // enabled or disabled there wakes nothing, where GLib wakes its loop
    // for another round each time, twice in every tool call.
    qputenv("QT_NO_GLIB", "1");

    QCoreApplication application(argc, argv);
    const QString socketPath = qEnvironmentVariable(ComputerTools::socketEnvironmentKey.toLatin1().constData());
    const QString token = qEnvironmentVariable(ComputerTools::tokenEnvironmentKey.toLatin1().constData());

    const ComputerMCPServer server(MCPToolset::from(application.arguments().mid(1)), socketForward(socketPath, token));
    StandardOutput output(STDOUT_FILENO);
    SystemSleeper sleeper;
    ReadLoop loop(
        {
            .server = server,
            .output = output,
            .sleeper = sleeper,
            .inputDescriptor = STDIN_FILENO,
            .errorDescriptor = STDERR_FILENO,
            .onFinished = [] { QCoreApplication::exit(0); },
        },
        { .lineLimit = UnixSocket::maximumLineBytes });
    application.exec();
    // Calls still in flight are abandoned: leave without tearing down the
    // objects their coroutines still refer to. Replies were written
    // unbuffered, so nothing is left to flush.
    std::quick_exit(0);
}
