#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace velkin {

// The session's display server as its environment tells our programs: a
// Wayland session sets WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland, and
// DISPLAY where Xwayland takes X clients.
struct DisplaySession {
    bool isWayland = false;
    bool hasX11Display = false;
    // XDG_CURRENT_DESKTOP ("GNOME", "KDE", "sway"), empty where unset.
    QString desktop;

    static DisplaySession of(const QProcessEnvironment& environment);
    static DisplaySession current();

    // What Velkin can and cannot do here, in the user's words, where it
    // cannot do everything; nothing in an X11 session. `screenSharing`: the
    // desktop portal can carry the screen here (PipeWire runs).
    std::optional<QString> limits(bool screenSharing) const;
    // The session and what works in it, for the log at start; nothing in an
    // X11 session.
    std::optional<QString> logLine(bool screenSharing) const;

    bool operator==(const DisplaySession&) const = default;
};

} // namespace velkin
