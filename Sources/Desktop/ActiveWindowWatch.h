#pragma once

#include "Desktop/RootEventMask.h"
#include "Desktop/X11Connection.h"

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <memory>

namespace velkin {

// Tells when the window manager names another active window: a change of
// _NET_ACTIVE_WINDOW on the root window, heard on the application's
// connection as it passes Qt's native event filter, so that the front
// window need not be read again and again. Only a window manager that lists
// the property in _NET_SUPPORTED keeps it (twm, say, does not, and a bare
// server has none); `isAnnounced` says whether one does now, and changes as
// window managers come and go. Main thread.
class ActiveWindowWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Throws X11Unavailable without an X server.
    explicit ActiveWindowWatch(QObject* parent = nullptr);
    ~ActiveWindowWatch() override;

    bool isAnnounced() const { return m_isAnnounced; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

Q_SIGNALS:
    void activeWindowChanged();
    void isAnnouncedChanged();

private:
    bool readAnnounced() const;

    std::shared_ptr<X11Connection> m_connection;
    xcb_atom_t m_active = XCB_ATOM_NONE;
    xcb_atom_t m_supported = XCB_ATOM_NONE;
    RootEventMask m_rootEvents;
    bool m_isAnnounced = false;
};

} // namespace velkin
