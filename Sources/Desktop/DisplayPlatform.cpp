/*
 * Settles Qt's platform through the environment, then checks that the session has an X display to
 * reach.
 */
#include "Desktop/DisplayPlatform.h"

#include "Desktop/DisplaySession.h"

namespace velkin {

std::optional<QString> DisplayPlatform::chooseX11()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return std::nullopt;
    qputenv("QT_QPA_PLATFORM", "xcb");
    const DisplaySession session = DisplaySession::current();
    // With neither Wayland nor DISPLAY set this returns nothing, and the missing display shows
    // only when Qt tries to connect.
    if (session.isWayland && !session.hasX11Display)
        return QStringLiteral("Velkin runs as an X11 program, and this Wayland session offers no X display (DISPLAY "
                              "is not set): XWayland is needed. Install XWayland (the xwayland package) and turn it "
                              "on in the desktop's settings, or log in to an X11 session.");
    return std::nullopt;
}

} // namespace velkin
