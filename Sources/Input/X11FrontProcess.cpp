/*
 * Asks EwmhWindows for the active process afresh on each call and turns X11Unavailable into an
 * empty result.
 */
#include "Input/X11FrontProcess.h"

#include "Desktop/EwmhWindows.h"
#include "Desktop/X11Unavailable.h"

namespace velkin::X11FrontProcess {

std::optional<qint32> current()
{
    try {
        return EwmhWindows(X11Connection::ofApplication()).activePID();
    } catch (const X11Unavailable&) {
        return std::nullopt;
    }
}

} // namespace velkin::X11FrontProcess
