/*
 * Wraps child processes for the Wayland sessions: a long-lived compositor behind a private mount,
 * and short client programs whose output is collected. The caller owns the compositor's process,
 * while a client has ended by the time run() returns or throws.
 */
#include "TestSupport/WaylandSessions.h"

#include "TestSupport/TestTime.h"

namespace velkin::WaylandSessions {

using namespace std::chrono_literals;

std::unique_ptr<TestProcess> startApart(const QString& compositor, const QProcessEnvironment& environment)
{
    // Private propagation keeps the mount from showing outside. If mounting fails, "&&" keeps the
    // compositor from starting. The "exec" covers just the first simple command, so `compositor`
    // must be one command, not a list of them.
    return std::make_unique<TestProcess>(QStringLiteral("unshare"),
        QStringList { QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
            QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("mount -t tmpfs -o mode=1777 velkin-x11-unix /tmp/.X11-unix && exec ") + compositor },
        environment);
}

QByteArray run(const QProcessEnvironment& environment, const QString& program, const QStringList& arguments)
{
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(program, arguments);
    // The wait also fails when the program could not be started, so a missing program, a timeout,
    // a crash and a non-zero exit code all throw.
    if (!client.waitForFinished(TestTime::milliseconds(10s)) || client.exitStatus() != QProcess::NormalExit
        || client.exitCode() != 0)
        throw TestEnvironmentError((program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))).toStdString()
            + " failed: " + client.errorString().toStdString() + " " + client.readAllStandardError().toStdString());
    return client.readAllStandardOutput();
}

} // namespace velkin::WaylandSessions
