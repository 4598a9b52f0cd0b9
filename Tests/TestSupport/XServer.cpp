#include "TestSupport/XServer.h"

#include "TestSupport/TestTime.h"

#include <QRandomGenerator>
#include <QTemporaryFile>

namespace velkin {

XServer::XServer(QSize screen, const QStringList& arguments)
{
    const QString geometry = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // A random display number far above the low ones, never the lowest free
    // one: a server that stops frees its number, and a client of the test
    // that owned it (a child still clicking or typing) would reach the next
    // test's server that took the number over. -displayfd makes the server
    // print its number when ready; a number already taken fails, and another
    // is tried.
    constexpr int attempts = 5;
    for (int attempt = 1;; ++attempt) {
        const QString number = QLatin1Char(':') + QString::number(QRandomGenerator::global()->bounded(20000, 60000));
        auto server = std::make_unique<TestProcess>(QStringLiteral("Xvfb"),
            QStringList { number, QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                QStringLiteral("0"), geometry, QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                QStringLiteral("-noreset") } + arguments);
        try {
            m_display = QLatin1Char(':') + QString::fromLatin1(server->readLine(std::chrono::seconds(10)));
            m_server = std::move(server);
            return;
        } catch (const TestEnvironmentError&) {
            if (attempt == attempts)
                throw;
        }
    }
}

QProcessEnvironment XServer::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

QByteArray XServer::run(const QString& program, const QStringList& arguments) const
{
    QProcess client;
    client.setProcessEnvironment(environment());
    client.start(program, arguments);
    if (!client.waitForFinished(TestTime::milliseconds(std::chrono::seconds(10))) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        throw TestEnvironmentError((program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))).toStdString()
            + " failed: " + client.errorString().toStdString() + " " + client.readAllStandardError().toStdString());
    return client.readAllStandardOutput();
}

void XServer::setScale(double scale) const
{
    QTemporaryFile resources;
    if (!resources.open() || resources.write(QStringLiteral("Xft.dpi: %1\n").arg(qRound(96 * scale)).toLatin1()) < 0
        || !resources.flush())
        throw TestEnvironmentError("could not write the X resources for the scale");
    run(QStringLiteral("xrdb"), { QStringLiteral("-nocpp"), QStringLiteral("-merge"), resources.fileName() });
}

void XServer::setMonitor(const QString& name, const QRect& area, bool primary) const
{
    // The millimetres only give the monitor a size of its own; the scale
    // comes from the resources.
    run(QStringLiteral("xrandr"),
        { QStringLiteral("--setmonitor"), name,
            QStringLiteral("%1/%2x%3/%4+%5+%6")
                .arg(area.width())
                .arg(area.width() / 4)
                .arg(area.height())
                .arg(area.height() / 4)
                .arg(area.x())
                .arg(area.y()),
            primary ? QStringLiteral("screen") : QStringLiteral("none") });
}

qint64 XServer::pid() const
{
    return m_server->pid();
}

} // namespace velkin
