#pragma once

#include "Core/Notch/NotchPillStyle.h"

#include <optional>

namespace velkin {

// How the status pill moves from its previous look to its current one.
enum class NotchPillMotion { None, Snap, Grow, Change, Close };

namespace NotchPillMotions {

// Equal looks (or none twice) do not move; a pill that appears snaps or
// grows, one that turns into another changes, one that goes closes.
NotchPillMotion between(const std::optional<NotchPillStyle>& old, const std::optional<NotchPillStyle>& now,
    bool snaps);

} // namespace NotchPillMotions

} // namespace velkin
