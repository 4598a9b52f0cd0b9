/*
 * Turns elapsed seconds into fade amounts, without stored state, through progress, which clamps
 * time to the transition's length before easing it. keyLight runs it forwards or backwards,
 * keyPulse joins the two, and hintLight feeds keyPulse the age of the newest flash.
 */
#include "Core/Tour/TourFades.h"

#include "Core/Tour/TourTiming.h"

#include <algorithm>
#include <cmath>

namespace velkin::TourFades {

double progress(std::optional<double> seconds, double length, Ease ease)
{
    if (!seconds)
        return 1;
    // std::clamp would let NaN through, so it is caught here.
    if (std::isnan(*seconds))
        return 0;
    return Eases::apply(ease, std::clamp(*seconds / length, 0.0, 1.0));
}

double keyLight(bool held, std::optional<double> sinceChange)
{
    if (held)
        return progress(sinceChange, TourTiming::keyLight, Ease::EaseOut);
    return 1 - progress(sinceChange, TourTiming::keyUnlight, Ease::EaseOut);
}

double keyPulse(double sinceStart, double length)
{
    if (std::isnan(sinceStart) || sinceStart < 0)
        return 0;
    // Darkening starts from however lit the key had become.
    const double lit = keyLight(true, std::min(sinceStart, length));
    if (sinceStart < length)
        return lit;
    // A length shorter than keyLight leaves lit below 1, and the light then falls from that level
    // instead of jumping to full.
    return lit * keyLight(false, sinceStart - length);
}

double hintLight(double seconds)
{
    if (std::isnan(seconds) || seconds < 0)
        return 0;
    const double inPeriod = std::fmod(seconds, TourTiming::hintPeriod);
    // The latest flash begun, in this period or at the end of the one before.
    double latest = -1;
    // The starts must ascend, since the last match wins: at 3.3 seconds inPeriod is 0.7, so the
    // flash from 0.65 is 0.05 old.
    for (const double start : TourTiming::hintFlashStarts) {
        if (start <= inPeriod)
            latest = inPeriod - start;
    }
    if (latest < 0 && seconds >= TourTiming::hintPeriod)
        latest = inPeriod + TourTiming::hintPeriod - TourTiming::hintFlashStarts.back();
    return latest < 0 ? 0 : keyPulse(latest, TourTiming::hintFlash);
}

double stepChange(std::optional<double> sinceShown)
{
    return progress(sinceShown, TourTiming::crossFade, Ease::Smooth);
}

} // namespace velkin::TourFades
