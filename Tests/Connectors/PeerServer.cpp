#include "PeerServer.h"

#include "TestSupport/RunAsync.h"

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace velkin {

using namespace std::chrono_literals;

PeerServer::PeerServer(const QString& node, const QString& script, const QStringList& arguments,
    const QProcessEnvironment& environment, int listeners)
{
    ensureCoreApplication();
    m_process.setProgram(node);
    m_process.setArguments(QStringList { QStringLiteral("--require"), QStringLiteral(VELKIN_CONNECTORS_DATA "/loopback-listen.cjs"), script }
                           + arguments);
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    QList<int> ports;
    QObject::connect(&m_process, &QProcess::readyRead, &m_process, [this, &ports] {
        m_output += m_process.readAll();
        ports.clear();
        for (const QByteArray& line : m_output.split('\n')) {
            if (line.startsWith("velkin-peer-listening "))
                ports.append(line.mid(22).trimmed().toInt());
        }
    });
    m_process.start();
    const bool ready = runUntil([&] { return ports.size() >= listeners || m_process.state() == QProcess::NotRunning; }, 90s);
    QObject::disconnect(&m_process, &QProcess::readyRead, nullptr, nullptr);
    if (ready && ports.size() >= listeners)
        m_ports = ports;
}

PeerServer::~PeerServer()
{
    const qint64 group = m_process.processId();
    if (group > 1) {
        ::kill(pid_t(-group), SIGTERM);
        if (!m_process.waitForFinished(3000))
            ::kill(pid_t(-group), SIGKILL);
    }
    m_process.waitForFinished(3000);
}

} // namespace velkin
