#pragma once

#include "Home/Notch/NotchDesktop.h"

#include <QObject>
#include <QSet>

class QScreen;
class QWindow;

namespace velkin {

class ScreenChangeWatcher;

// The desktop as Qt sees it: one display per QScreen, named by its screen's
// stable identifier, with frames turned from Qt's virtual desktop (y down
// from the primary screen's top) into global screen points once, here.
// Linux screens report no camera housing, so every screen gets the notch's
// own mark. This application's menus are its popup windows; its input is
// read by filters on the application object; handing the keyboard back goes
// through the window manager (EWMH). Handlers run after the event that
// caused them has been handled.
class QtNotchDesktop final : public QObject, public NotchDesktop {
    Q_OBJECT
public:
    explicit QtNotchDesktop(QObject* parent = nullptr);
    ~QtNotchDesktop() override;

    QList<NotchDisplay> displays() const override;
    QPointF mouseLocation() const override;
    void setDisplaysChangedHandler(std::function<void()> handler) override;
    void setMenuTrackingHandler(std::function<void(bool)> handler) override;
    Monitor monitorKeys(KeyHandler handler) override;
    Monitor monitorScrolls(ScrollHandler handler) override;
    Monitor monitorDeactivation(std::function<void()> handler) override;
    bool textFieldHasFocus() const override;
    bool controlHasFocus() const override;
    void deactivate() override;

    // The screen of a display; none when it has gone.
    QScreen* screen(quint32 displayID) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void menuTracking(bool open);

    std::function<void()> m_displaysChanged;
    std::function<void(bool)> m_menuTracking;
    // The popups shown now, so that each is counted once.
    QSet<QWindow*> m_openMenus;
    // Panels sit inside the work area, so its changes count as well.
    ScreenChangeWatcher* m_screens;
};

} // namespace velkin
