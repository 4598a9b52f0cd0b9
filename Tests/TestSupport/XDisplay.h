#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace velkin {

// An X display the tests run client programs on: a private X server of
// their own, or the Xwayland of a Wayland session.
class XDisplay {
public:
    virtual ~XDisplay() = default;

    // ":N".
    virtual QString display() const = 0;
    // Runs a client program (xdotool, xprop, xwininfo) on this display and
    // returns its standard output; throws TestEnvironmentError when it is
    // missing or fails.
    virtual QByteArray run(const QString& program, const QStringList& arguments) const = 0;
};

} // namespace velkin
