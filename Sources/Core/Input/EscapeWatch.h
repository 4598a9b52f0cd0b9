#pragma once

#include <QtGlobal>

namespace velkin {

// Decides when Escape cancels an action: only while armed, and never for an
// Escape that the application posted itself (while acting for the user).
struct EscapeWatch {
    bool isArmed = false;

    bool operator==(const EscapeWatch&) const = default;

    // `sourcePID` is the process that posted the key, `ownPID` this one.
    bool cancels(quint16 keyCode, qint64 sourcePID, qint64 ownPID) const;
};

} // namespace velkin
