#pragma once

#include "Core/Input/Modifier.h"

#include <QDateTime>

#include <optional>

namespace velkin {

// Counts quick taps of a modifier chord and reports a double or a triple
// tap. A double is reported once a third tap can no longer come: when the
// owner calls expire() at the due time, or earlier on another key, a click,
// a late press or a long second press. Holding any modifier outside the
// chord, even briefly, ends the sequence. Every call is given the time of
// its input; the owner schedules the expiry at doubleDueAt().
class TapCounter {
public:
    enum class Event { Double, Triple };

    explicit TapCounter(Modifiers chord) : m_chord(chord) { }

    Modifiers chord() const { return m_chord; }

    // Every change of the keyboard's flag word.
    std::optional<Event> handle(quint64 flags, const QDateTime& now);
    // Double when a pending double has fallen due by `now`.
    std::optional<Event> expire(const QDateTime& now);
    // Every key press and mouse-button press: reports a pending double at
    // once, unless the key is Escape, and breaks the sequence either way.
    std::optional<Event> handleOtherInput(bool isEscape);

    // When a pending double falls due; nothing when none is pending.
    std::optional<QDateTime> doubleDueAt() const;

private:
    bool hasPendingDouble() const { return m_taps == 2 && !m_isDown && m_lastTapEnd; }
    void clearSequence();

    Modifiers m_chord;
    std::optional<QDateTime> m_pressStart;
    int m_taps = 0;
    std::optional<QDateTime> m_lastTapEnd;
    bool m_isDown = false;
    // Set after a triple: presses are not timed until the chord is released.
    bool m_waitsForRelease = false;
};

} // namespace velkin
