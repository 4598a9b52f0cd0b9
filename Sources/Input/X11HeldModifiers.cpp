/*
 * Combines the server's bitmap of pressed keys with the key map of a new X11Keyboard into one flag
 * word, keeping nothing between calls.
 */
#include "Input/X11HeldModifiers.h"

#include "Desktop/X11Connection.h"
#include "Desktop/X11Unavailable.h"
#include "Input/X11Keyboard.h"

namespace velkin::X11HeldModifiers {

quint64 current()
{
    try {
        // Read afresh: the map may have changed since the last look.
        X11Keyboard keyboard(X11Connection::ofApplication());
        const auto down = keyboard.keysDown();
        Modifiers held;
        for (std::size_t key = 0; key < down.size(); ++key) {
            if (!down[key])
                continue;
            // Both Shift keys down set the same flag, so the word doesn't tell left from right.
            if (const auto modifier = keyboard.key(quint32(key)).modifier)
                held |= *modifier;
        }
        return ModifierFlag::mask(held);
    } catch (const X11Unavailable&) {
        return 0;
    }
}

} // namespace velkin::X11HeldModifiers
