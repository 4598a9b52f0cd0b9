#pragma once

#include <QDateTime>

#include <optional>

namespace velkin {

// Decides once that the microphone card heard a voice: a window opens at the
// first loud reading, and the first reading at least `TourTiming::voiceWindow`
// later passes when the window counted enough loud ones, else starts over.
// Quiet readings inside a window neither count nor reset it.
struct VoiceCheck {
    bool hasCounted = false;
    std::optional<QDateTime> windowStart;
    int loudReadings = 0;

    bool operator==(const VoiceCheck&) const = default;

    // True exactly once, when the check passes.
    bool observe(double rms, const QDateTime& at);
};

} // namespace velkin
