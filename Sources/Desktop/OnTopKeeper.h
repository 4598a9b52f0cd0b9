#pragma once

#include "Desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

namespace velkin {

// Keeps this application's on-top windows (those with
// Qt::WindowStaysOnTopHint, which X11WindowPlacement marks above) above the
// others where no window manager does: on a bare X server a window mapped
// later covers them. Whenever another client maps a top-level window and no
// window manager owns the screen, the windows of our stack are raised again
// in the order of their levels (WindowStack), the click-through ones (the
// overlay) on top. Nothing happens where the application does not run on X.
class OnTopKeeper final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit OnTopKeeper(QObject* parent = nullptr);
    ~OnTopKeeper() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    bool windowManagerRuns() const;
    void raiseOurs() const;

    std::shared_ptr<X11Connection> m_connection;
    quint32 m_managerSelection = 0;
    bool m_addedToRootMask = false;
};

} // namespace velkin
