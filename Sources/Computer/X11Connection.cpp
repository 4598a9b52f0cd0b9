/*
 * Opens an xcb connection that is owned by a shared object and closed with it, and offers property
 * and atom lookups that each block for a round trip to the server.
 */
#include "Computer/X11Connection.h"

#include <xcb/xcb.h>

#include <cstring>

namespace velkin {

std::shared_ptr<X11Connection> X11Connection::open(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    // xcb_connect() returns an object even on failure, and that object has to be disconnected too.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    return std::shared_ptr<X11Connection>(new X11Connection(connection, screen->root));
}

X11Connection::X11Connection(xcb_connection_t* connection, quint32 root)
    : m_connection(connection)
    , m_root(root)
{
}

X11Connection::~X11Connection()
{
    xcb_disconnect(m_connection);
}

// The 0 lets the server create a name it doesn't know yet, so a 0 result means the request failed.
quint32 X11Connection::atom(const char* name)
{
    const auto cookie = xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name);
    const auto reply = ownReply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
    return reply ? reply->atom : 0;
}

std::optional<quint32> X11Connection::cardinal(quint32 window, quint32 property, quint32 type)
{
    const auto cookie = xcb_get_property(m_connection, 0, window, property, type, 0, 1);
    const auto reply = ownReply(xcb_get_property_reply(m_connection, cookie, nullptr));
    // A missing property or one of another type comes back with no value bytes, which the length
    // test catches before the read below.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

} // namespace velkin
