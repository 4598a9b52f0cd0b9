#pragma once

#include "TestSupport/TestProcess.h"
#include "TestSupport/XDisplay.h"

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace velkin {

// A private X server (Xvfb) on a display number of its own, for tests of
// windows, global input and capture. Give it to the code under test through
// DISPLAY (see environment()); stopped when the object goes.
class XServer : public XDisplay {
public:
    // `arguments` go to Xvfb besides its screen ("-extension", "MIT-SHM"
    // leaves that one out).
    explicit XServer(QSize screen = QSize(1920, 1080), const QStringList& arguments = {});
    // Xorg with its dummy video driver instead, whose screen changes size
    // with `xrandr -s` among `sizes` (Xvfb's never does), at the first of
    // them from its start. Throws TestEnvironmentError where Xorg is missing
    // or may not start (it needs root).
    static std::unique_ptr<XServer> withDummyDriver(const QList<QSize>& sizes);
    // Xvfb in shared memory of its own (a System V IPC namespace, as a
    // server outside a client's container has), where it cannot attach the
    // segments its clients make. Throws TestEnvironmentError where the
    // system refuses (it needs root).
    static std::unique_ptr<XServer> inSharedMemoryOfItsOwn(QSize screen);
    ~XServer();

    // ":N".
    QString display() const override { return m_display; }
    // The system environment with DISPLAY set to this server, for children.
    QProcessEnvironment environment() const;
    // Runs a client program (xdotool, xrandr, xprop, setxkbmap) against this
    // server and returns its standard output; throws TestEnvironmentError
    // when it is missing or fails.
    QByteArray run(const QString& program, const QStringList& arguments) const override;
    // Sets the desktop's scale as desktops do, through the resource database
    // (Xft.dpi, 96 dots per inch a step of 1): Qt programs started after it
    // lay themselves out at that scale (2: every logical pixel two of the
    // server's on a side). Throws TestEnvironmentError when xrdb fails.
    void setScale(double scale) const;
    // Makes `area` of the server's screen a monitor of its own (xrandr
    // --setmonitor), the primary one when `primary`.
    void setMonitor(const QString& name, const QRect& area, bool primary) const;
    // The server's process, whose CPU time a benchmark may read.
    qint64 pid() const;

private:
    // Not started yet, with its configuration in `folder`.
    explicit XServer(std::unique_ptr<QTemporaryDir> folder);
    // Starts `program` with the arguments for a display number.
    void start(const QString& program, const std::function<QStringList(const QString& number)>& arguments);

    // The dummy driver's configuration and log.
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TestProcess> m_server;
    QString m_display;
};

} // namespace velkin
