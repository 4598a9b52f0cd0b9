#pragma once

#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace velkin {

// A Node.js server started for one test in a process group of its own,
// bound to 127.0.0.1 only (through a preloaded module that also reports each
// port it listens on), and stopped with its whole group when the test ends.
class PeerServer {
public:
    // Starts `script` with `arguments` on the Node.js program `node` and
    // waits (long: Node.js starts slowly on a busy machine) until it listens
    // on `listeners` ports; isRunning() tells whether it got that far.
    PeerServer(const QString& node, const QString& script, const QStringList& arguments,
        const QProcessEnvironment& environment, int listeners = 1);
    ~PeerServer();

    bool isRunning() const { return m_ports.size() > 0; }
    const QList<int>& ports() const { return m_ports; }
    // What the server wrote, for a failure message.
    QString output() const { return QString::fromUtf8(m_output); }

private:
    QProcess m_process;
    QList<int> m_ports;
    QByteArray m_output;
};

} // namespace velkin
