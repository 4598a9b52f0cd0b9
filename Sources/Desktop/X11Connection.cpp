/*
 * Wraps an xcb connection that is either borrowed from Qt or opened here, and answers atom,
 * property and selection queries over it. Both factories check the connection for errors before
 * constructing, because the constructor reads the server's setup data at once. Queries send a
 * request and wait for its reply; a failed one yields an empty result or a none value instead of
 * an exception.
 */
#include "Desktop/X11Connection.h"

#include "Desktop/X11Unavailable.h"
#include "Desktop/XcbReply.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace velkin {

namespace {

xcb_connection_t* applicationConnection()
{
    const auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return application ? application->connection() : nullptr;
}

} // namespace

std::shared_ptr<X11Connection> X11Connection::ofApplication()
{
    // Checked first because qGuiApp is an unchecked cast, which would be wrong for a plain
    // QCoreApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw X11Unavailable(QStringLiteral("The application has no window system connection."));
    xcb_connection_t* connection = applicationConnection();
    if (!connection) {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            throw X11Unavailable(QStringLiteral("There is no X server: DISPLAY is not set (a Wayland session without XWayland?)."));
        throw X11Unavailable(QStringLiteral("The application is not connected to the X server: it runs on the \"%1\" window system.")
                                 .arg(QGuiApplication::platformName()));
    }
    if (xcb_connection_has_error(connection))
        throw X11Unavailable(QStringLiteral("The connection to the X server is broken."));
    return std::shared_ptr<X11Connection>(new X11Connection(connection, false));
}

std::shared_ptr<X11Connection> X11Connection::open(const QByteArray& display)
{
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    if (xcb_connection_has_error(connection)) {
        // xcb_connect returns an object even when it fails, and that object still has to be
        // released.
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::shared_ptr<X11Connection>(new X11Connection(connection, true));
}

X11Connection::X11Connection(xcb_connection_t* connection, bool isOwn)
    : m_connection(connection)
    , m_root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
    , m_isOwn(isOwn)
{
}

X11Connection::~X11Connection()
{
    // A borrowed connection belongs to Qt, which closes it itself.
    if (m_isOwn)
        xcb_disconnect(m_connection);
}

bool X11Connection::isOpen() const
{
    return m_isOwn || applicationConnection() == m_connection;
}

xcb_atom_t X11Connection::atom(std::string_view name) const
{
    if (const auto known = m_atoms.find(name); known != m_atoms.end())
        return known->second;
    // The 0 makes the server create the atom if the name is new to it.
    const auto cookie = xcb_intern_atom(m_connection, 0, quint16(name.size()), name.data());
    const auto reply = ownReply(xcb_intern_atom_reply(m_connection, cookie, nullptr));
    if (!reply)
        return XCB_ATOM_NONE;
    // Only successes are cached, so a refused name is asked for again next time.
    m_atoms.emplace(name, reply->atom);
    return reply->atom;
}

std::optional<quint32> X11Connection::cardinal(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) const
{
    const std::vector<quint32> values = cardinals(window, property, type);
    return values.empty() ? std::nullopt : std::optional(values.front());
}

std::vector<quint32> X11Connection::cardinals(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                              quint32 limit) const
{
    if (property == XCB_ATOM_NONE)
        return {};
    // The limit counts 32-bit units, so 64 fetches at most 256 bytes.
    const auto cookie = xcb_get_property(m_connection, 0, window, property, type, 0, limit);
    const auto reply = ownReply(xcb_get_property_reply(m_connection, cookie, nullptr));
    // An unset property comes back with format 0.
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes make 3 values. They are copied out before the reply is
    // freed.
    return std::vector<quint32>(values, values + xcb_get_property_value_length(reply.get()) / 4);
}

xcb_window_t X11Connection::selectionOwner(xcb_atom_t selection) const
{
    if (selection == XCB_ATOM_NONE)
        return XCB_NONE;
    const auto reply = ownReply(xcb_get_selection_owner_reply(m_connection, xcb_get_selection_owner(m_connection, selection), nullptr));
    return reply ? reply->owner : XCB_NONE;
}

} // namespace velkin
