#pragma once

#include "Home/Notch/StatusTray.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace velkin {

// The status item as a system tray icon with a drawn glyph (a pointer with
// rays), its menu a QMenu. Needs a QApplication.
class QtStatusTray final : public StatusTray {
public:
    QtStatusTray();

    bool install(const QString& accessibleName, std::function<void()> clicked) override;
    bool isShown() const override;
    void popUpMenu(const QList<StatusMenuItem>& items) override;
    void setContextMenu(const QList<StatusMenuItem>& items) override;

private:
    QSystemTrayIcon m_icon;
    QMenu m_menu;
    QMenu m_contextMenu;
};

} // namespace velkin
