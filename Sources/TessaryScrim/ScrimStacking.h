#pragma once

#include <QtGlobal>

namespace velkin {

// Where the dimming panes sit among the desktop's windows, through the X
// server's stacking order (they bypass the window manager, which therefore
// neither raises nor lowers them).
namespace ScrimStacking {

// Above every other window.
void toFront(quint32 window);

// Directly below the top-level window that holds `sibling` (the window
// manager's frame around it, when it has one). A window that no longer
// exists leaves the order unchanged.
void below(quint32 window, quint32 sibling);

} // namespace ScrimStacking

} // namespace velkin
