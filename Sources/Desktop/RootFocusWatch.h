#pragma once

#include "Desktop/RootEventMask.h"
#include "Desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

namespace velkin {

// Tells when the X input focus goes to or comes from the window under the
// pointer (X's PointerRoot), which the root window hears. A window manager
// whose keyboard follows the pointer (twm) sets it as the pointer leaves a
// frame; while it holds, the keyboard is a window's without that window
// having the focus, so Qt counts the application inactive and reports no
// change when the keyboard then goes to another program's window. Main
// thread.
class RootFocusWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Throws X11Unavailable without an X server.
    explicit RootFocusWatch(QObject* parent = nullptr);
    ~RootFocusWatch() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<X11Connection> m_connection;
    RootEventMask m_rootEvents;
};

} // namespace velkin
