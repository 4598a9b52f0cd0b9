#pragma once

#include "Desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

namespace velkin {

// Whether a compositing manager runs on the X screen of the application's
// connection: the _NET_WM_CM_S<n> selection has an owner. Managers start,
// stop and crash while the application runs, so the owner is followed
// through XFixes' selection events as they pass Qt's native event filter.
// Without one, the transparent parts of a window with an alpha channel show
// black. Where the application does not run on X (offscreen, Wayland) the
// window system composites, and the watch says so.
class CompositorWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit CompositorWatch(QObject* parent = nullptr);

    bool isActive() const { return m_isActive; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    void activeChanged(bool active);

private:
    void follow(std::shared_ptr<X11Connection> connection);

    std::shared_ptr<X11Connection> m_connection;
    quint32 m_selection = 0;
    quint8 m_firstEvent = 0;
    bool m_isActive = true;
};

} // namespace velkin
