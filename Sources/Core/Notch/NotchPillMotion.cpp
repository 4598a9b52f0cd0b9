/*
 * Chooses the motion by comparing the look before with the look after, for pill styles and for
 * companion modes. Equality is tested first, so a repeated state starts no motion; after that, a
 * missing old look means the pill appears and a missing new one means it goes.
 */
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

NotchPillMotion between(const BuddyMode& old, const BuddyMode& now)
{
    if (old == now)
        return NotchPillMotion::None;
    // The resting mode plays the part that an absent style has in the other overload.
    const BuddyMode resting = BuddyMode::followingCursor();
    if (old == resting)
        return now == BuddyMode::listening() ? NotchPillMotion::Snap : NotchPillMotion::Grow;
    return now == resting ? NotchPillMotion::Close : NotchPillMotion::Change;
}

bool hasSettled(NotchPillMotion motion, double elapsed)
{
    return elapsed >= settleSeconds && motion != NotchPillMotion::Close;
}

} // namespace velkin::NotchPillMotions
