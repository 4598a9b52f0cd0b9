#pragma once

#include "TestSupport/XServer.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace velkin {

// A private X server 2400 x 600 whose first 1600 columns are two screens of
// 800 x 600, "left" (primary) and "right"; a third can be plugged in on the
// columns left over. For tests of windows kept one per screen by a Qt child
// program; throws TestEnvironmentError when it cannot be set up.
class TwoScreenDesktop {
public:
    TwoScreenDesktop();

    XServer& server() { return m_server; }
    // The environment of a Qt child drawing on this server with the software
    // renderer.
    QProcessEnvironment childEnvironment() const;

    void plugInThirdScreen();
    void unplugThirdScreen();

    // The shown windows whose title is exactly `title`, by X window id.
    QStringList shownWindows(const QString& title) const;
    // Whether exactly `count` such windows are shown within 20 s.
    bool waitForShownWindows(const QString& title, qsizetype count) const;
    // A window's property as xprop prints it; empty when the window has gone.
    QByteArray property(const QString& window, const QString& name) const;

private:
    void monitor(const QStringList& arguments);

    XServer m_server;
};

} // namespace velkin
