#include "Core/Tour/VoiceCheck.h"

#include "Core/Tour/TourTiming.h"

namespace velkin {

bool VoiceCheck::observe(double rms, const QDateTime& at)
{
    if (hasCounted)
        return false;
    if (windowStart && double(windowStart->msecsTo(at)) / 1000 >= TourTiming::voiceWindow) {
        if (loudReadings >= TourTiming::voiceReadings) {
            hasCounted = true;
            return true;
        }
        windowStart.reset();
        loudReadings = 0;
    }
    if (!(rms >= TourTiming::voiceThreshold))
        return false;
    if (!windowStart)
        windowStart = at;
    ++loudReadings;
    return false;
}

} // namespace velkin
