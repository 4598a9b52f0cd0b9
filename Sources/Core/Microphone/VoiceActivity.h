#pragma once

#include <QList>

#include <chrono>
#include <optional>

namespace velkin {

// Turns microphone levels (the root mean square of one buffer, 0 to 1) into
// utterances: when speech starts, when it has clearly lasted, and when it
// ends. It learns the room's noise floor while nobody speaks and compares each
// level against it. The caller passes the time of every sample; nothing here
// reads a clock.
class VoiceActivity {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    enum class Event {
        Started,
        // Speech has run unbroken long enough to interrupt the companion.
        Sustained,
        Ended,
    };

    // Loud this long starts an utterance; loud this long without a break
    // makes it sustained; quiet this long ends it. A duration counts as
    // reached 100 µs early, so samples that drift by a hair still count.
    static constexpr std::chrono::milliseconds startSeconds { 100 };
    static constexpr std::chrono::milliseconds sustainSeconds { 300 };
    static constexpr std::chrono::milliseconds endSilenceSeconds { 800 };
    // An utterance ends this long after its start, loud or not.
    static constexpr std::chrono::seconds maximumSeconds { 30 };
    static constexpr std::chrono::microseconds tolerance { 100 };

    // A sample is loud above the larger of this and floorFactor × the floor.
    static constexpr double lowestThreshold = 0.04;
    static constexpr double floorFactor = 3;
    // The floor is the quietest level of this window, and climbs by at most
    // floorRise per sample.
    static constexpr std::chrono::seconds floorWindow { 2 };
    static constexpr double floorRise = 0.002;

    // At most one event per sample.
    std::optional<Event> update(double level, TimePoint at);

    // Ends an utterance without an event; the learned floor stays.
    void reset();

    bool isSpeaking() const { return m_isSpeaking; }
    // The learned noise floor; nothing before the first sample.
    std::optional<double> floor() const { return m_floor; }

private:
    struct Sample {
        double level;
        TimePoint at;
    };

    void updateFloor(double level, TimePoint at);
    double threshold() const;

    // Only updated while nobody speaks, so speech never raises the floor.
    QList<Sample> m_recent;
    std::optional<double> m_floor;
    // The loud run that may start an utterance.
    std::optional<TimePoint> m_loudSince;
    // During speech: the current unbroken loud run, and the current quiet run.
    std::optional<TimePoint> m_loudRunStart;
    std::optional<TimePoint> m_quietSince;
    std::optional<TimePoint> m_startedAt;
    bool m_sustainedReported = false;
    bool m_isSpeaking = false;
};

} // namespace velkin
