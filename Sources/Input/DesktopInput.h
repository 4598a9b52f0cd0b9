#pragma once

#include "Core/Input/Modifier.h"

#include <QObject>
#include <QPointF>
#include <QString>

namespace velkin {

// The desktop's keyboard and mouse input as the keyboard rules read it,
// shared by the global monitors: modifier changes as flag words (see
// ModifierFlag), key presses as virtual key codes (see KeyCodes), mouse
// button presses, and left-button releases with where they happened.
// Listen-only: no event is swallowed or changed. Signals come on the main
// thread, in the order of the input.
class DesktopInput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts listening; once listening, answers true again without starting
    // twice. False, with the reason in unavailableReason(), when there is no
    // desktop to listen to; it may be asked again later.
    virtual bool open() = 0;
    virtual QString unavailableReason() const = 0;
    // The modifiers that some key of the keyboard layout carries, once open.
    virtual Modifiers modifierKeys() = 0;

Q_SIGNALS:
    // The flag word of the held modifiers changed.
    void modifiersChanged(quint64 flags);
    // A key other than a modifier went down, with the flag word held then.
    // `sourcePID` is the process that posted it: this one for the keys it
    // noted in PostedKeys, 0 when the desktop cannot say.
    void keyPressed(quint16 keyCode, quint64 flags, qint64 sourcePID);
    // Any mouse button went down (the wheel is no button).
    void buttonPressed();
    // The left button went up over another application's window; the
    // pointer's position in global screen points (origin at the bottom left
    // of the primary screen, y up).
    void leftButtonReleased(QPointF globalPoint);
};

} // namespace velkin
