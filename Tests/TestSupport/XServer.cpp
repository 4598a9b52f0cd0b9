#include "TestSupport/XServer.h"

#include <QRandomGenerator>

namespace velkin {

XServer::XServer(QSize screen, Number number)
{
    const QString geometry = QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height());
    // -displayfd makes the server print its number when ready; without a
    // number given, it picks the lowest free one.
    QStringList arguments { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
        QStringLiteral("0"), geometry, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset") };
    if (number == Number::Unshared)
        arguments.prepend(QLatin1Char(':') + QString::number(QRandomGenerator::global()->bounded(20000, 60000)));
    m_server = std::make_unique<TestProcess>(QStringLiteral("Xvfb"), arguments);
    m_display = QLatin1Char(':') + QString::fromLatin1(m_server->readLine(std::chrono::seconds(10)));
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
    if (!client.waitForFinished(10000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        throw TestEnvironmentError((program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '))).toStdString()
            + " failed: " + client.errorString().toStdString() + " " + client.readAllStandardError().toStdString());
    return client.readAllStandardOutput();
}

} // namespace velkin
