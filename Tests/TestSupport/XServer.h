#pragma once

#include "TestSupport/TestProcess.h"

#include <QSize>
#include <QString>

#include <memory>

namespace velkin {

// A private X server (Xvfb) on a display number of its own, for tests of
// windows, global input and capture. Give it to the code under test through
// DISPLAY (see environment()); stopped when the object goes.
class XServer {
public:
    explicit XServer(QSize screen = QSize(1920, 1080));

    // ":N".
    QString display() const { return m_display; }
    // The system environment with DISPLAY set to this server, for children.
    QProcessEnvironment environment() const;
    // Runs a client program (xdotool, xrandr, xprop, setxkbmap) against this
    // server and returns its standard output; throws TestEnvironmentError
    // when it is missing or fails.
    QByteArray run(const QString& program, const QStringList& arguments) const;
    // The server's process, whose CPU time a benchmark may read.
    qint64 pid() const;

private:
    std::unique_ptr<TestProcess> m_server;
    QString m_display;
};

} // namespace velkin
