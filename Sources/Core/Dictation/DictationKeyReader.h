#pragma once

#include "Core/Dictation/DictationKeyEvent.h"
#include "Core/Input/DoubleTapDetector.h"
#include "Core/Input/HotkeyTransitionDetector.h"
#include "Core/Input/ShortcutBinding.h"

#include <QDateTime>
#include <QList>

namespace velkin {

// Turns the keyboard and mouse input of the global hotkey monitor into the
// events of the two dictation shortcuts: hold-to-dictate (the `dictate`
// binding) and hands-free dictation. By default both use control and
// function, so the same presses give both kinds of event and the dictation
// gesture tells them apart. Every call is given the time of its input.
class DictationKeyReader {
public:
    DictationKeyReader(const ShortcutBinding& dictate, const ShortcutBinding& handsFree);

    // Whether every hold key is also a hands-free key.
    static bool handsFreeSharesDictateKeys(const ShortcutBinding& dictate, const ShortcutBinding& handsFree);

    // Set by the owner while a dictation runs; it decides only whether
    // Escape is reported.
    bool isArmed = false;

    // A half-made hands-free tap is dropped; a held chord is released.
    QList<DictationKeyEvent> setBindings(const ShortcutBinding& dictate, const ShortcutBinding& handsFree);
    // Hands-free first, then the hold chord's edge.
    QList<DictationKeyEvent> flagsChanged(quint64 flags, const QDateTime& now);
    QList<DictationKeyEvent> keyDown(quint16 keyCode);
    // A mouse button was pressed: it breaks a hands-free tap sequence.
    void otherInput();
    // Drops all key state (arming stays); a held chord is released.
    QList<DictationKeyEvent> reset();

private:
    static Modifiers holdKeys(const ShortcutBinding& dictate);
    static Modifiers handsFreeKeys(const ShortcutBinding& handsFree);

    HotkeyTransitionDetector m_holdDetector;
    DoubleTapDetector m_doubleDetector;
    bool m_isHolding = false;
};

} // namespace velkin
