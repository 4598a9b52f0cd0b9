/*
 * Computes the window's size at a given moment from the elapsed time alone, so a caller can ask
 * for any moment in any order. Each curve first returns its exact end value once its time is up or
 * motion is reduced, and otherwise blends two sizes by an eased fraction. Closing the home window
 * reuses its opening curve to find where to start.
 */
#include "Core/HomeLayout/HomeRevealCurve.h"

#include "Core/HomeLayout/Easing.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/HomeTiming.h"

#include <algorithm>

namespace velkin::HomeRevealCurve {

namespace {

QSizeF between(const QSizeF& from, const QSizeF& to, double fraction)
{
    return from + (to - from) * fraction;
}

} // namespace

HomeReveal homeOpening(double elapsed, const QSizeF& full, bool reduceMotion)
{
    if (reduceMotion || elapsed >= HomeTiming::homeOpen)
        return { full, true, HomeLayout::cornerRadius };
    // A body smaller than the panel keeps its own size.
    const QSizeF panel = full.boundedTo(HomeTiming::panelSize);
    // Written as a negation so that a NaN time also gives the panel.
    if (!(elapsed >= HomeTiming::panelHold))
        return { panel, false, HomeLayout::panelCornerRadius };
    // The checks above keep this fraction from 0 up to just under 1: at 0.235 s it is 0.5.
    const double eased = Easing::easeOutCubic((elapsed - HomeTiming::panelHold) / HomeTiming::panelGrow);
    return { between(panel, full, eased), true, HomeLayout::cornerRadius };
}

QSizeF homeClosingSize(double elapsed, double openedFor, const QSizeF& neck, const QSizeF& full, bool reduceMotion)
{
    if (reduceMotion || elapsed >= HomeTiming::close)
        return neck;
    // Reduced motion has already returned above, hence the false. Opened for 0.05 s, the window
    // shrinks from the panel; from 0.37 s on, it shrinks from the full size.
    const QSizeF start = homeOpening(openedFor, full, false).size;
    return between(start, neck, Easing::easeInCubic(Easing::progress(elapsed, HomeTiming::close)));
}

QSizeF openingSize(double elapsed, const QSizeF& neck, const QSizeF& full, bool reduceMotion)
{
    if (reduceMotion || elapsed >= HomeTiming::open)
        return full;
    return between(neck, full, Easing::easeOutCubic(Easing::progress(elapsed, HomeTiming::open)));
}

QSizeF closingSize(double elapsed, const QSizeF& neck, const QSizeF& full, bool reduceMotion)
{
    if (reduceMotion || elapsed >= HomeTiming::close)
        return neck;
    return between(full, neck, Easing::easeInCubic(Easing::progress(elapsed, HomeTiming::close)));
}

} // namespace velkin::HomeRevealCurve
