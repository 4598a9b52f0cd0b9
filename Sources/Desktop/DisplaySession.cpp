#include "Desktop/DisplaySession.h"

namespace velkin {

DisplaySession DisplaySession::of(const QProcessEnvironment& environment)
{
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

std::optional<QString> DisplaySession::limits() const
{
    if (!isWayland)
        return std::nullopt;
    return QStringLiteral("In this Wayland session I can't see your screen, so I answer without it, and my "
                          "shortcuts work only while one of my windows is in front. Log in to an X11 session for "
                          "everything.");
}

std::optional<QString> DisplaySession::logLine() const
{
    if (!isWayland)
        return std::nullopt;
    return QStringLiteral("Wayland session (desktop %1), Velkin through Xwayland: its windows, typing and speech "
                          "work; the screen cannot be seen (no capture through the desktop portal), and global "
                          "keys are heard only while an X window has the keyboard")
        .arg(desktop.isEmpty() ? QStringLiteral("unnamed") : desktop);
}

} // namespace velkin
