#pragma once

namespace velkin {

// An edge of the talk chord as the global hotkey monitor sees it.
enum class HotkeyEvent { Pressed, Released };

} // namespace velkin
