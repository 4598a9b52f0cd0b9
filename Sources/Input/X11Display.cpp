/*
 * Finds the X connection that Qt holds for the application and pairs it with the first screen's
 * root window. ofApplication() checks for an application object, an xcb connection and a
 * connection without error, in that order, and throws X11Unavailable with a reason at the first
 * that fails. isOpen() later asks Qt again and compares.
 */
#include "Input/X11Display.h"

#include "Input/X11Unavailable.h"

#include <QGuiApplication>

namespace velkin {

namespace {

xcb_connection_t* applicationConnection()
{
    const auto* application = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return application ? application->connection() : nullptr;
}

} // namespace

X11Display X11Display::ofApplication()
{
    if (!qGuiApp)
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
    // The first screen's root: today's multi-monitor desktops are one X
    // screen.
    return { connection, xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root };
}

bool X11Display::isOpen() const
{
    // Null is ruled out first, since it would equal the null that applicationConnection() gives
    // once the application object is gone.
    return connection && applicationConnection() == connection;
}

} // namespace velkin
