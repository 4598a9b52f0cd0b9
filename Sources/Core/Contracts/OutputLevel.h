#pragma once

#include <optional>

namespace velkin {

// The state of the system's speech output, so that a reply nobody can hear
// can be pointed out and undone.
struct OutputLevel {
    // Below this an unmute also raises the volume.
    static constexpr float lowVolume = 0.05f;
    static constexpr float unmuteVolume = 0.5f;

    bool isMuted = false;
    // 0 to 1; absent when the device reports none.
    std::optional<float> volume;

    bool operator==(const OutputLevel&) const = default;

    // Muted, or so quiet that nothing is heard (below 0.01, which is quieter
    // than `lowVolume`).
    bool isSilent() const { return isMuted || (volume && *volume < 0.01f); }

    // The volume an unmute leaves: a too-low volume is raised to
    // `unmuteVolume`; absent when the device reports none.
    std::optional<float> volumeAfterUnmute() const
    {
        if (!volume)
            return std::nullopt;
        return *volume < lowVolume ? unmuteVolume : *volume;
    }
};

} // namespace velkin
