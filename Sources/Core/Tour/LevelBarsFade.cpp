/*
 * Works out how lit each meter bar is at a given moment from the envelope's last peak and the
 * light the bars had then. No timer or per-frame state is needed, because the envelope falls at a
 * constant rate and the moment it passes a bar's threshold can be calculated. A new peak goes
 * through rise(), which freezes the current light as the next starting point.
 */
#include "Core/Tour/LevelBarsFade.h"

#include "Core/Tour/LevelBars.h"
#include "Core/Tour/TourFades.h"
#include "Core/Tour/TourTiming.h"

#include <algorithm>

namespace velkin {

namespace {

double fade(double from, double to, double seconds)
{
    return from + (to - from) * TourFades::progress(seconds, TourTiming::barColour, Ease::Smooth);
}

} // namespace

LevelBarsFade LevelBarsFade::rise(const LevelEnvelope& risen) const
{
    // lights() runs on this value, still holding the old envelope, so rise must be called on the
    // fade from before the reading.
    return { risen, lights(risen.peakAt) };
}

QList<double> LevelBarsFade::lights(const QDateTime& now) const
{
    // A moment before the peak sees the peak, as the envelope does.
    const double sincePeak = std::max(0.0, double(envelope.peakAt.msecsTo(now)) / 1000);
    QList<double> result;
    result.reserve(LevelBars::count);
    for (int i = 0; i < LevelBars::count; ++i) {
        const double threshold = LevelBars::litAbove(i);
        const bool litAtPeak = envelope.peak > threshold;
        const double from = fromLights.value(i, litAtPeak ? 1 : 0);
        if (!litAtPeak) {
            result.append(fade(from, 0, sincePeak));
            continue;
        }
        // The envelope falls by the whole scale in its release time.
        const double dark = (envelope.peak - threshold) * LevelEnvelope::release;
        if (sincePeak < dark)
            result.append(fade(from, 1, sincePeak));
        else
            result.append(fade(fade(from, 1, dark), 0, sincePeak - dark));
    }
    return result;
}

} // namespace velkin
