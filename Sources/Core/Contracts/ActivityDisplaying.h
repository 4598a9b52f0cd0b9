#pragma once

#include "Core/Contracts/BuddyMode.h"

namespace velkin {

// A display that mirrors the companion during a turn, such as the notch.
// Called on the main thread.
class ActivityDisplaying {
public:
    virtual ~ActivityDisplaying() = default;

    // Each time the companion's mode changes during a turn.
    virtual void setActivity(const BuddyMode& mode) = 0;

    // The microphone level while listening, as the microphone reports it.
    virtual void setAudioLevel(double level) = 0;
};

} // namespace velkin
