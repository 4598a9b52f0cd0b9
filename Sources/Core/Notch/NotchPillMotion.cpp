#include "Core/Notch/NotchPillMotion.h"

namespace velkin::NotchPillMotions {

NotchPillMotion between(const std::optional<NotchPillStyle>& old, const std::optional<NotchPillStyle>& now,
    bool snaps)
{
    if (old == now)
        return NotchPillMotion::None;
    if (!old)
        return snaps ? NotchPillMotion::Snap : NotchPillMotion::Grow;
    return now ? NotchPillMotion::Change : NotchPillMotion::Close;
}

} // namespace velkin::NotchPillMotions
