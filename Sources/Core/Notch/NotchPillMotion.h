#pragma once

#include "Core/Contracts/BuddyMode.h"
#include "Core/Notch/NotchPillStyle.h"

#include <optional>

namespace velkin {

// How the status pill moves from its previous look to its current one.
enum class NotchPillMotion { None, Snap, Grow, Change, Close };

namespace NotchPillMotions {

// Every motion has come to rest this long after it began.
inline constexpr double settleSeconds = 0.4;

// Equal looks (or none twice) do not move; a pill that appears snaps or
// grows, one that turns into another changes, one that goes closes.
NotchPillMotion between(const std::optional<NotchPillStyle>& old, const std::optional<NotchPillStyle>& now,
    bool snaps);

// The same between two modes of the companion: listening snaps out of the
// resting mark, every other mode grows out of it.
NotchPillMotion between(const BuddyMode& old, const BuddyMode& now);

// Whether the motion has come to rest `elapsed` seconds after it began; a
// closing pill never does, since it ends by going away.
bool hasSettled(NotchPillMotion motion, double elapsed);

} // namespace NotchPillMotions

} // namespace velkin
