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

} // namespace velkin
