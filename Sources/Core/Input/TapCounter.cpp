#include "Core/Input/TapCounter.h"

#include "Core/Input/TapWindows.h"

namespace velkin {

using TapWindows::elapsed;

std::optional<TapCounter::Event> TapCounter::handle(quint64 flags, const QDateTime& now)
{
    const bool held = ModifierFlag::isHeld(m_chord, flags);
    if (ModifierFlag::held(flags) & ~m_chord) {
        clearSequence();
        m_isDown = held;
        return std::nullopt;
    }
    if (held == m_isDown)
        return std::nullopt;
    m_isDown = held;

    if (held) {
        if (m_waitsForRelease)
            return std::nullopt;
        if (m_lastTapEnd && elapsed(*m_lastTapEnd, now) <= TapWindows::tapGap) {
            if (m_taps < 2) {
                m_pressStart = now;
                return std::nullopt;
            }
            clearSequence();
            m_waitsForRelease = true;
            return Event::Triple;
        }
        // A press too late to continue: it starts a new sequence, and
        // reports the double that the owner had not expired yet.
        const int pending = m_taps;
        clearSequence();
        m_pressStart = now;
        return pending == 2 ? std::optional(Event::Double) : std::nullopt;
    }

    if (m_waitsForRelease) {
        m_waitsForRelease = false;
        return std::nullopt;
    }
    if (!m_pressStart)
        return std::nullopt;
    const auto duration = elapsed(*m_pressStart, now);
    m_pressStart.reset();
    if (duration > TapWindows::tapMaximum) {
        // One tap and then a long press within the gap is a double too.
        const int earlier = m_taps;
        clearSequence();
        return earlier == 1 ? std::optional(Event::Double) : std::nullopt;
    }
    ++m_taps;
    m_lastTapEnd = now;
    return std::nullopt;
}

std::optional<TapCounter::Event> TapCounter::expire(const QDateTime& now)
{
    if (!hasPendingDouble() || now < *doubleDueAt())
        return std::nullopt;
    clearSequence();
    return Event::Double;
}

std::optional<TapCounter::Event> TapCounter::handleOtherInput(bool isEscape)
{
    const bool reports = hasPendingDouble() && !isEscape;
    clearSequence();
    return reports ? std::optional(Event::Double) : std::nullopt;
}

std::optional<QDateTime> TapCounter::doubleDueAt() const
{
    if (!hasPendingDouble())
        return std::nullopt;
    return m_lastTapEnd->addMSecs(TapWindows::doubleDue.count());
}

void TapCounter::clearSequence()
{
    m_pressStart.reset();
    m_taps = 0;
    m_lastTapEnd.reset();
}

} // namespace velkin
