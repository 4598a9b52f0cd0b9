#pragma once

#include "Desktop/X11Connection.h"

#include <memory>

namespace velkin {

// A share of the XInput 2 events selected on the root window for every
// master device. The X server keeps one mask per client, window and device,
// so the listeners of one connection (global keys, the pointer's motion)
// share that mask: each holds its share, and the root window's mask is
// their union, selected again whenever a share changes. Main thread.
class XInput2RootSelection {
public:
    // Throws X11Unavailable when the server has no XInput 2.
    explicit XInput2RootSelection(std::shared_ptr<X11Connection> connection);
    // Withdraws the share.
    ~XInput2RootSelection();
    XInput2RootSelection(const XInput2RootSelection&) = delete;
    XInput2RootSelection& operator=(const XInput2RootSelection&) = delete;

    // Replaces this share (XCB_INPUT_XI_EVENT_MASK_* bits) and waits for the
    // server to take the union, so that every event of the new share that
    // happens after the call is sent. Throws X11Unavailable when the server
    // refuses.
    void select(quint32 mask);

    const std::shared_ptr<X11Connection>& connection() const { return m_connection; }
    // The major opcode of the XInput extension, which its events carry.
    quint8 extension() const { return m_extension; }

private:
    void selectUnion();

    std::shared_ptr<X11Connection> m_connection;
    quint8 m_extension = 0;
    quint32 m_mask = 0;
};

} // namespace velkin
