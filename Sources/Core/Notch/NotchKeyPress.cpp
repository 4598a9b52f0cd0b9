/*
 * Sorts one key press into a request by testing the most specific combinations first and taking
 * the first that fits. Modifiers are cut down to the four in `held` before any test, so an arrow
 * on the keypad counts like the other one. What no test claims comes back as the default value, of
 * kind Other.
 */
#include "Core/Notch/NotchKeyPress.h"

#include <algorithm>

namespace velkin {

namespace {

// Keypad and layout-group bits say where a key is, not what is held.
constexpr Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool isPrintable(const QString& text)
{
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control;
    });
}

} // namespace

NotchKeyPress NotchKeyPress::of(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    const Qt::KeyboardModifiers down = modifiers & held;
    if (down == Qt::ControlModifier && key == Qt::Key_V)
        return { Kind::Paste, 0, {} };
    if ((key == Qt::Key_Left || key == Qt::Key_Right)
        && !(down & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return { Kind::Arrow, key == Qt::Key_Left ? -1 : +1, {} };
    if (key == Qt::Key_F6 && !down)
        return { Kind::NextPane, 0, {} };
    // Stands after the paste test, which needs Control, and before the text test, so that Alt with
    // a letter is not typed even when the event carries text.
    if (down & (Qt::ControlModifier | Qt::AltModifier))
        return {};
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return { Kind::Return, 0, down & Qt::ShiftModifier ? QStringLiteral("\n") : QString() };
    if (isPrintable(text))
        return { Kind::Typing, 0, text };
    return {};
}

} // namespace velkin
