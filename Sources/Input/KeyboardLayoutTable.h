#pragma once

#include "Core/Computer/KeyCombo.h"

namespace velkin::KeyboardLayoutTable {

// What each key types in the X server's current keyboard layout, by virtual
// key code (0 to 127), for the key-combination rules: with `commandHeld`
// the keys are read with Control held, the modifier of the desktop's
// shortcuts (paste is Control+V), so a layout that moves keys for shortcuts
// is followed. Keys that type nothing, dead keys included, are absent. Empty
// when the application is not on an X server. Never fails.
KeyCombo::Layout current(bool commandHeld);

} // namespace velkin::KeyboardLayoutTable
