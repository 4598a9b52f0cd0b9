/*
 * Widens this client's event mask on the root window when built and narrows it again when
 * destroyed. Setting a mask replaces it whole, so both ends first read the current one from the
 * server and change only the bits in m_added. Bits selected by others in between are thus kept.
 */
#include "Desktop/RootEventMask.h"

#include "Desktop/XcbReply.h"

#include <optional>
#include <utility>

namespace velkin {

namespace {

    // The events this client hears from the root window; none when the
    // mask cannot be read.
    std::optional<quint32> rootMask(X11Connection& connection)
    {
        xcb_connection_t* x = connection.get();
        const auto attributes = ownReply(
            xcb_get_window_attributes_reply(x, xcb_get_window_attributes(x, connection.root()), nullptr));
        if (!attributes)
            return std::nullopt;
        return attributes->your_event_mask;
    }

    void setRootMask(X11Connection& connection, quint32 mask)
    {
        xcb_change_window_attributes(connection.get(), connection.root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(connection.get());
    }

} // namespace

RootEventMask::RootEventMask(std::shared_ptr<X11Connection> connection, quint32 events)
    : m_connection(std::move(connection))
{
    const std::optional<quint32> mask = rootMask(*m_connection);
    if (!mask)
        return;
    m_isSelected = true;
    // With a mask of 0110 and events 0011, only 0001 is added: the mask becomes 0111, and the
    // destructor takes just 0001 away.
    m_added = events & ~*mask;
    if (m_added)
        setRootMask(*m_connection, *mask | m_added);
}

RootEventMask::~RootEventMask()
{
    if (!m_added || !m_connection->isOpen())
        return;
    if (const std::optional<quint32> mask = rootMask(*m_connection))
        setRootMask(*m_connection, *mask & ~m_added);
}

} // namespace velkin
