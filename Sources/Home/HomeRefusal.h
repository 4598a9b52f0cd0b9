#pragma once

namespace velkin {

// What the running home tour refused: a send (a talk press, a typed message,
// an agent action) or a keyboard shortcut.
enum class HomeRefusal { Send, Shortcut };

} // namespace velkin
