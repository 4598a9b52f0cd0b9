#pragma once

#include <QtGlobal>

namespace velkin::X11HeldModifiers {

// The flag word (see ModifierFlag) of the modifier keys the X server holds
// down now, known by the symbols on the keys as the global monitors know
// them; 0 without an X server.
quint64 current();

} // namespace velkin::X11HeldModifiers
