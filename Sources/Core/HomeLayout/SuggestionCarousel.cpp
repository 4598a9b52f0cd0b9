/*
 * Computes the carousel's motion without keeping state: position gives a fractional index for a
 * moment in time, and place turns a card's distance from the one in view into its shift, scale and
 * opacity.
 */
#include "Core/HomeLayout/SuggestionCarousel.h"

#include "Core/HomeLayout/Easing.h"
#include "Core/HomeLayout/SuggestionsLayout.h"

#include <cmath>

namespace velkin::SuggestionCarousel {

double position(double from, double to, const std::optional<QDateTime>& changedAt, const QDateTime& now)
{
    if (!changedAt)
        return to;
    const double elapsed = double(changedAt->msecsTo(now)) / 1000;
    const double eased = Easing::easeOutCubic(Easing::progress(elapsed, SuggestionsLayout::slideSeconds));
    return from + (to - from) * eased;
}

std::optional<Placement> place(double offset)
{
    const double distance = std::abs(offset);
    // The opacity has reached zero at two places, so dropping the card here causes no visible
    // jump.
    if (distance >= 2)
        return std::nullopt;
    // Shrinking stops at one place: at an offset of 1.5 the card keeps the neighbour's scale and
    // has half the neighbour's opacity.
    const double share = std::min(distance, 1.0);
    return Placement {
        .x = SuggestionsLayout::cardStride * offset,
        .scale = 1 - (1 - SuggestionsLayout::neighbourScale) * share,
        // A card leaving the window of three fades out over its second place.
        .opacity = (1 - (1 - SuggestionsLayout::neighbourOpacity) * share) * std::min(2 - distance, 1.0),
    };
}

} // namespace velkin::SuggestionCarousel
