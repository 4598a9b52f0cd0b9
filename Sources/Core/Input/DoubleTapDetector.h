#pragma once

#include "Core/Input/Modifier.h"

#include <QDateTime>

#include <optional>

namespace velkin {

// Reports a double tap of a modifier chord at the moment of the second
// press. Unlike TapCounter it knows no triple and no expiry. A modifier
// outside the chord, a key press or a mouse click breaks the sequence. Every
// call is given the time of its input.
class DoubleTapDetector {
public:
    explicit DoubleTapDetector(Modifiers chord) : m_chord(chord) { }

    Modifiers chord() const { return m_chord; }

    // Every change of the keyboard's flag word; true when it completes a
    // double tap.
    bool handle(quint64 flags, const QDateTime& now);
    // A key or a mouse button was pressed.
    void handleOtherInput();

private:
    Modifiers m_chord;
    std::optional<QDateTime> m_pressStart;
    std::optional<QDateTime> m_lastTapEnd;
    bool m_isDown = false;
    // Set after a double: the next press is ignored until the chord is
    // released.
    bool m_waitsForRelease = false;
};

} // namespace velkin
