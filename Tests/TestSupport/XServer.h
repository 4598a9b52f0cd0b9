#pragma once

#include "TestSupport/TestProcess.h"

#include <QSize>
#include <QString>

#include <memory>

namespace velkin {

// A private X server (Xvfb) on a free display number, for tests of windows,
// global input and capture. Give it to the code under test through DISPLAY
// (see environment()); stopped when the object goes.
class XServer {
public:
    // Which display number the server takes.
    enum class Number {
        // The lowest free one.
        Free,
        // A random one far above those other tests take, so that no other
        // server takes it over as soon as this one stops.
        Unshared,
    };

    explicit XServer(QSize screen = QSize(1920, 1080), Number number = Number::Free);

    // ":N".
    QString display() const { return m_display; }
    // The system environment with DISPLAY set to this server, for children.
    QProcessEnvironment environment() const;
    // Runs a client program (xdotool, xrandr, xprop, setxkbmap) against this
    // server and returns its standard output; throws TestEnvironmentError
    // when it is missing or fails.
    QByteArray run(const QString& program, const QStringList& arguments) const;

private:
    std::unique_ptr<TestProcess> m_server;
    QString m_display;
};

} // namespace velkin
