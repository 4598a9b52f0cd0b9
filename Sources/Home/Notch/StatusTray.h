#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

namespace velkin {

// One item of the status item's menu.
struct StatusMenuItem {
    QString title;
    QKeySequence shortcut;
    std::function<void()> action;
};

// The desktop's tray, where the application shows its status item. Main
// thread only.
class StatusTray {
public:
    virtual ~StatusTray() = default;

    // Shows the item, named `accessibleName` to assistive technology, with
    // `clicked` run on each click. False when the desktop has no tray to show
    // it in now; the item then appears once a tray does.
    virtual bool install(const QString& accessibleName, std::function<void()> clicked) = 0;
    // Whether the desktop has a tray that shows the item now.
    virtual bool isShown() const = 0;
    // Opens a menu of the items just under the status item.
    virtual void popUpMenu(const QList<StatusMenuItem>& items) = 0;
    // The menu that the item's context click (the right button) opens,
    // whatever a plain click does.
    virtual void setContextMenu(const QList<StatusMenuItem>& items) = 0;
};

} // namespace velkin
