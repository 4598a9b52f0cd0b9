// The application's end of the computer socket for computer-call.mjs: the
// application's own relay, listening at the path given, whose handler answers
// every call at once on this process's main thread, as the application's
// interface thread does. It says "listening" on standard output once it
// listens, and ends when its standard input closes.
//   ComputerRelayPeer <socket path>

#include "Agents/ComputerRelay.h"
#include "Core/Support/SystemSleeper.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>

#include <unistd.h>

using namespace velkin;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (application.arguments().size() != 2) {
        std::fputs("usage: ComputerRelayPeer <socket path>\n", stderr);
        return 2;
    }
    SystemSleeper sleeper;
    ComputerRelay relay({
        .socketPath = application.arguments().at(1),
        .handler = [](ComputerCall) -> QCoro::Task<ComputerReply> { co_return ComputerReply { QStringLiteral("Opened Mail.") }; },
        .sleeper = sleeper,
    });
    relay.start();
    std::fputs("listening\n", stdout);
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::exit(0);
        }
    });
    return application.exec();
}
