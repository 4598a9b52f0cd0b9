#include "Core/Input/DoubleTapDetector.h"

#include "Core/Input/TapWindows.h"

namespace velkin {

using TapWindows::elapsed;

bool DoubleTapDetector::handle(quint64 flags, const QDateTime& now)
{
    const bool key = ModifierFlag::isHeld(m_chord, flags);
    if (ModifierFlag::held(flags) & ~m_chord) {
        m_pressStart.reset();
        m_lastTapEnd.reset();
        if (!key)
            m_waitsForRelease = false;
        m_isDown = key;
        return false;
    }
    if (key == m_isDown)
        return false;
    m_isDown = key;

    if (key) {
        if (m_waitsForRelease)
            return false;
        if (m_lastTapEnd && elapsed(*m_lastTapEnd, now) <= TapWindows::tapGap) {
            m_pressStart.reset();
            m_lastTapEnd.reset();
            m_waitsForRelease = true;
            return true;
        }
        m_lastTapEnd.reset();
        m_pressStart = now;
        return false;
    }

    if (m_waitsForRelease) {
        m_waitsForRelease = false;
        return false;
    }
    if (m_pressStart && elapsed(*m_pressStart, now) <= TapWindows::tapMaximum)
        m_lastTapEnd = now;
    else
        m_lastTapEnd.reset();
    m_pressStart.reset();
    return false;
}

void DoubleTapDetector::handleOtherInput()
{
    m_pressStart.reset();
    m_lastTapEnd.reset();
}

} // namespace velkin
