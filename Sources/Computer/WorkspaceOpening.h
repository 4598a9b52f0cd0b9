#pragma once

#include "Computer/OpenableApp.h"

#include <QCoro/QCoroTask>

#include <QPointF>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <optional>

namespace velkin {

// Installed apps, opening apps and links without taking the front, and the
// windows on the desktop. Only the three opening operations throw
// (WorkspaceError).
class WorkspaceOpening {
public:
    virtual ~WorkspaceOpening() = default;

    // The installed app a name or a desktop file id names, or nothing.
    virtual std::optional<OpenableApp> application(QString name) = 0;
    // Starts the app and gives its process id.
    virtual QCoro::Task<qint32> launch(OpenableApp app) = 0;
    // Opens the link with the app, or with the desktop's handler of its
    // scheme; throws before opening anything when there is none.
    virtual QCoro::Task<void> open(QUrl url, std::optional<OpenableApp> app) = 0;
    // The desktop file id of the desktop's web browser.
    virtual std::optional<QString> defaultBrowserBundleID() = 0;
    // Makes the browser open the link in a new window of its own.
    virtual QCoro::Task<void> openNewWindow(QUrl url, OpenableApp browser) = 0;
    // The process of the active window.
    virtual std::optional<qint32> frontmostPID() = 0;
    // Brings the process's window to the front; silent when it has none.
    virtual void activate(qint32 pid) = 0;
    // The process whose window a click at the screen point would reach:
    // click-through windows above it let the click pass.
    virtual std::optional<qint32> pidAt(QPointF point) = 0;
    // In a Wayland session, whether the process shows no window of the X
    // server: a native Wayland app, which clicks posted through X cannot
    // reach.
    virtual bool isNativeWaylandApp(qint32 pid) = 0;
};

} // namespace velkin
