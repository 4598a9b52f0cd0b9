/*
 * Computes the start delay, fades, caption opacity, countdown text and progress fraction of the
 * intro video. The functions keep no state, and those given a playback or elapsed time treat NaN
 * as zero.
 */
#include "Core/IntroVideo/IntroVideoTiming.h"

#include "Core/Overlay/GreetingCurve.h"
#include "Core/Permissions/PanelCopy.h"

#include <algorithm>
#include <cmath>

namespace velkin::IntroVideoTiming {

double videoStart(bool reduceMotion)
{
    // After the greeting has faded the bubble waits this long before the
    // lead.
    constexpr double pause = 0.8;
    return GreetingCurve::duration(PanelCopy::greeting(), reduceMotion) + pause + videoLead;
}

double fadeInDuration(bool reduceMotion) { return reduceMotion ? 0 : fadeIn; }

double fadeOutDuration(bool reduceMotion) { return reduceMotion ? 0 : fadeOut; }

double cornerCaptionOpacity(double elapsed, bool reduceMotion)
{
    if (!(elapsed >= 0) || elapsed >= cornerCaptionDuration)
        return 0;
    if (reduceMotion)
        return 1;
    if (elapsed < cornerCaptionFadeIn)
        return elapsed / cornerCaptionFadeIn;
    // Full opacity ends at 0.15 + 3.8 = 3.95 s; at 4.05 s half of the 0.2 s fade is over, giving
    // 0.5.
    const double fadeOutStart = cornerCaptionFadeIn + cornerCaptionHold;
    if (elapsed > fadeOutStart)
        return std::max(0.0, 1 - (elapsed - fadeOutStart) / cornerCaptionFadeOut);
    return 1;
}

QString countdown(double remaining)
{
    // Far beyond any video; keeps the conversion to an integer defined.
    constexpr double longest = 1e9;
    // Rounds down, so 12.9 left reads "12s" and the last second shows "0s".
    const double seconds = remaining > 0 ? std::floor(std::min(remaining, longest)) : 0;
    return QStringLiteral("%1s").arg(qint64(seconds));
}

double progress(double time, double duration)
{
    if (!(duration > 0))
        return 0;
    const double fraction = time / duration;
    // Catches a negative or NaN fraction, which the cap below would not.
    if (!(fraction > 0))
        return 0;
    return std::min(fraction, 1.0);
}

} // namespace velkin::IntroVideoTiming
