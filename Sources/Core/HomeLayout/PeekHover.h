#pragma once

#include <QDateTime>

#include <chrono>
#include <optional>

namespace velkin {

// When the quick peek opens and closes under a resting pointer. The pointer
// must stay `dwell` before the peek opens, and the peek stays open `grace`
// after the pointer leaves. Only `tick` ever answers a change, so the caller
// opens and closes the peek on ticks, never on pointer events.
class PeekHover {
public:
    static constexpr std::chrono::milliseconds dwell { 150 };
    static constexpr std::chrono::milliseconds grace { 300 };

    struct Phase {
        enum class Kind {
            // Closed, the pointer away.
            Idle,
            // The pointer entered at `since`; not open yet.
            Waiting,
            Open,
            // The pointer left the open peek at `since`; still open.
            Leaving,
        };
        Kind kind = Kind::Idle;
        // Set while waiting or leaving.
        QDateTime since;

        bool operator==(const Phase&) const = default;
    };

    enum class Change { Open, Close };

    const Phase& phase() const { return m_phase; }

    void pointerEntered(const QDateTime& now);
    void pointerLeft(const QDateTime& now);
    std::optional<Change> tick(const QDateTime& now);
    // Back to idle from any phase, without an answer.
    void reset();
    // The caller runs its clock only while a decision is pending.
    bool needsTicks() const;

    bool operator==(const PeekHover&) const = default;

private:
    Phase m_phase;
};

} // namespace velkin
