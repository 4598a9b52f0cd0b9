#pragma once

#include "Home/Notch/StatusTray.h"

namespace velkin {

// A tray that the test clicks; it keeps the last menu popped up.
class FakeStatusTray final : public StatusTray {
public:
    // What `install` answers: whether the desktop has a tray.
    bool hasTray = true;
    QString accessibleName;
    QList<StatusMenuItem> menu;
    int menus = 0;
    QList<StatusMenuItem> contextMenu;

    bool install(const QString& name, std::function<void()> clicked) override
    {
        accessibleName = name;
        m_clicked = std::move(clicked);
        return hasTray;
    }
    bool isShown() const override { return hasTray; }
    void popUpMenu(const QList<StatusMenuItem>& items) override
    {
        menu = items;
        ++menus;
    }

    void setContextMenu(const QList<StatusMenuItem>& items) override { contextMenu = items; }

    void click()
    {
        if (m_clicked)
            m_clicked();
    }

private:
    std::function<void()> m_clicked;
};

} // namespace velkin
