#pragma once

#include "Core/Contracts/OutputLevel.h"

#include <optional>

namespace velkin {

class PulseAudioClient;

// The mute switch and volume of the default output device, read for the
// notice that nothing can be heard, and undone when the user acts on it.
// Never fails: an unreadable device gives nothing, failed writes are logged.
// Main thread.
class SystemOutputVolume {
public:
    struct Dependencies {
        PulseAudioClient& pulse;
    };

    explicit SystemOutputVolume(Dependencies dependencies);

    // Nothing when there is no default output or no sound server.
    std::optional<OutputLevel> current() const;

    // Clears the mute and raises a volume below OutputLevel::lowVolume to
    // OutputLevel::unmuteVolume; a higher volume is left alone.
    void unmute() const;

private:
    PulseAudioClient& m_pulse;
};

} // namespace velkin
