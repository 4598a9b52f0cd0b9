#pragma once

#include "Desktop/X11Connection.h"

#include <memory>

namespace velkin {

// Adds kinds of events to those the connection hears from the root window,
// for as long as it lives. X keeps one event mask per client and window:
// Qt's own selection on the root window is kept, and the events are taken
// away again only where this added them.
class RootEventMask {
public:
    // `events` is an xcb event mask (XCB_EVENT_MASK_…).
    RootEventMask(std::shared_ptr<X11Connection> connection, quint32 events);
    ~RootEventMask();
    RootEventMask(const RootEventMask&) = delete;
    RootEventMask& operator=(const RootEventMask&) = delete;

    // Whether the root window's mask could be read, and so now holds the
    // events.
    bool isSelected() const { return m_isSelected; }

private:
    std::shared_ptr<X11Connection> m_connection;
    bool m_isSelected = false;
    // The events this added, which it takes away again.
    quint32 m_added = 0;
};

} // namespace velkin
