#include "TestSupport/PulseAudioServer.h"

namespace velkin {

PulseAudioServer::PulseAudioServer()
{
    if (!m_runtime.isValid())
        throw TestEnvironmentError("no temporary folder for the sound server");
    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    base.insert(QStringLiteral("HOME"), m_runtime.path());
    m_daemon = std::make_unique<TestProcess>(QStringLiteral("pulseaudio"),
        QStringList { QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--use-pid-file=no"), QStringLiteral("--disable-shm=yes"),
            QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix"),
            QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=velkin-test-sink"),
            QStringLiteral("-L"), QStringLiteral("module-always-sink") },
        base);
    const bool ready = waitUntil([this] {
        try {
            pactl({ QStringLiteral("info") });
            return true;
        } catch (const TestEnvironmentError&) {
            return false;
        }
    }, std::chrono::seconds(10));
    if (!ready)
        throw TestEnvironmentError("the sound server did not answer: " + m_daemon->errorOutput().toStdString());
}

PulseAudioServer::~PulseAudioServer()
{
    m_daemon.reset();
}

QString PulseAudioServer::server() const
{
    return QStringLiteral("unix:") + m_runtime.path() + QStringLiteral("/pulse/native");
}

QProcessEnvironment PulseAudioServer::environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    base.insert(QStringLiteral("PULSE_SERVER"), server());
    return base;
}

QByteArray PulseAudioServer::pactl(const QStringList& arguments) const
{
    QProcess client;
    client.setProcessEnvironment(environment());
    client.start(QStringLiteral("pactl"), arguments);
    if (!client.waitForFinished(10000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        throw TestEnvironmentError("pactl " + arguments.join(QLatin1Char(' ')).toStdString() + " failed: "
            + client.readAllStandardError().toStdString());
    return client.readAllStandardOutput();
}

} // namespace velkin
