/*
 * Picks one receiver by fixed priority: a dictation blocks all others, then interview, then field,
 * with the coordinator as fallback.
 */
#include "TessaryApp/HotkeyTarget.h"

namespace velkin {

HotkeyTarget HotkeyTargets::current(bool isDictating, bool tourRoutesToInterview, bool notchRoutesToField)
{
    if (isDictating)
        return HotkeyTarget::None;
    if (tourRoutesToInterview)
        return HotkeyTarget::Interview;
    if (notchRoutesToField)
        return HotkeyTarget::Field;
    return HotkeyTarget::Coordinator;
}

} // namespace velkin
