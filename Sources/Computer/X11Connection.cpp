#include "Computer/X11Connection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace velkin {

std::shared_ptr<X11Connection> X11Connection::open(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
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

quint32 X11Connection::atom(const char* name)
{
    const auto cookie = xcb_intern_atom(m_connection, 0, quint16(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    if (!reply)
        return 0;
    const quint32 atom = reply->atom;
    std::free(reply);
    return atom;
}

std::optional<quint32> X11Connection::cardinal(quint32 window, quint32 property, quint32 type)
{
    const auto cookie = xcb_get_property(m_connection, 0, window, property, type, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    std::optional<quint32> value;
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        value = *static_cast<const quint32*>(xcb_get_property_value(reply));
    std::free(reply);
    return value;
}

} // namespace velkin
