/*
 * Reads the session's kind from environment variables and words what follows from it, once for the
 * user and once for the log. Both texts depend only on the stored fields and the screenSharing
 * flag, so a session built from a made-up environment gives the same text as a real one.
 */
#include "Desktop/DisplaySession.h"

namespace velkin {

DisplaySession DisplaySession::of(const QProcessEnvironment& environment)
{
    // Either variable is enough for Wayland, and one set to an empty string counts as unset.
    // WAYLAND_DISPLAY=wayland-0 with DISPLAY=:0 sets both flags.
    return {
        .isWayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
            || environment.value(QStringLiteral("XDG_SESSION_TYPE")).compare(u"wayland", Qt::CaseInsensitive) == 0,
        .hasX11Display = !environment.value(QStringLiteral("DISPLAY")).isEmpty(),
        .desktop = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")),
    };
}

DisplaySession DisplaySession::current()
{
    return of(QProcessEnvironment::systemEnvironment());
}

std::optional<QString> DisplaySession::limits(bool screenSharing) const
{
    if (!isWayland)
        return std::nullopt;
    const QString screen = screenSharing ? QStringLiteral("I see your screen only once you allow screen sharing")
                                         : QStringLiteral("I can't see your screen, so I answer without it");
    return QStringLiteral("In this Wayland session %1, and my shortcuts work only where the desktop gives them to "
                          "apps or while an X11 window has the keyboard. Log in to an X11 session for everything.")
        .arg(screen);
}

std::optional<QString> DisplaySession::logLine(bool screenSharing) const
{
    if (!isWayland)
        return std::nullopt;
    const QString screen = screenSharing
        ? QStringLiteral("the screen is seen through the desktop portal's screen sharing once the user allows it")
        : QStringLiteral("the screen cannot be seen (no PipeWire for the desktop portal's screen sharing)");
    // Both values go into one arg call, so a "%2" inside the desktop's name would stay as it is.
    return QStringLiteral("Wayland session (desktop %1), Velkin through Xwayland: its windows, typing and speech "
                          "work; %2, and global keys are heard through the desktop portal where it offers them, "
                          "otherwise only while an X window has the keyboard")
        .arg(desktop.isEmpty() ? QStringLiteral("unnamed") : desktop, screen);
}

} // namespace velkin
