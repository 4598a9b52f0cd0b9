#pragma once

#include "Desktop/RootEventMask.h"
#include "Desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace velkin {

// Keeps this application's on-top windows (those with
// Qt::WindowStaysOnTopHint, which X11WindowPlacement marks above) in the
// order of their levels (WindowStack) where nothing else does: on a bare X
// server a window mapped later covers them, and under a window manager the
// windows that bypass it (the overlay, the scrim) are stacked by us alone,
// so a frame it raises could cover them. Whenever another top-level window
// is mapped or restacked the order is checked once the burst of changes is
// delivered, and restacked where it no longer holds. Whenever a window
// manager maps a frame (one that takes the screen over with `--replace`
// frames every window anew, and one that managed a window of ours again may
// have lost its states), it is asked again to keep our on-top windows above
// on every workspace and out of task lists. Nothing
// happens where the application does not run on X.
class OnTopKeeper final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit OnTopKeeper(QObject* parent = nullptr);
    ~OnTopKeeper() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void keepInOrder();
    // The window manager's window (the owner of its selection); none
    // where none runs.
    quint32 windowManager() const;

    std::shared_ptr<X11Connection> m_connection;
    quint32 m_managerSelection = 0;
    quint32 m_windowManager = 0;
    QTimer m_check;
    // Whether the burst of changes mapped a window.
    bool m_mapped = false;
    std::optional<RootEventMask> m_rootEvents;
};

} // namespace velkin
