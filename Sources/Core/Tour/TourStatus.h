#pragma once

#include "Core/Contracts/BuddyMode.h"
#include "Core/Tour/TourStep.h"

#include <QString>

#include <optional>

namespace velkin {

// The one-line status on the tour card.
enum class TourStatus {
    Waiting,
    Listening,
    Thinking,
    Speaking,
    TurnFailed,
    // Shown by the microphone card itself, never derived here.
    MicFailed,
};

namespace TourStatuses {

QString text(TourStatus status);

// The line of a card on which a voice turn is the exercise; `done` tells
// whether the current step is done.
std::optional<TourStatus> talkLine(const BuddyMode& activity, bool done, bool lastTurnFailed);

// The line of any card: the circle card stays quiet while the companion
// waits, unless the last turn failed.
std::optional<TourStatus> line(TourStep step, const BuddyMode& activity, bool done, bool lastTurnFailed);

} // namespace TourStatuses

} // namespace velkin
