#pragma once

#include <chrono>
#include <optional>

namespace velkin {

// Tells from the times of the microphone's buffers whether the device in use
// has stalled: no buffer soon enough, or, on the machine's own microphone,
// nothing but digital silence for too long (external devices legitimately
// send zeros, a muted headset for one). Given the time of every input.
class MicrophoneStallWatch {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    // The longest gap between buffers, and of silence on a built-in device.
    static constexpr std::chrono::seconds limit { 2 };
    // The longest wait for the first buffer.
    static constexpr std::chrono::seconds firstBufferLimit { 4 };

    MicrophoneStallWatch(TimePoint startedAt, bool isBuiltIn);

    // Records one buffer, with whether it carried any signal.
    void heard(bool hasSound, TimePoint at);

    bool isStalled(TimePoint at) const;

private:
    bool m_checksZeros;
    TimePoint m_startedAt;
    std::optional<TimePoint> m_lastBuffer;
    TimePoint m_lastSound;
};

} // namespace velkin
