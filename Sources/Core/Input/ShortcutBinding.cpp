#include "Core/Input/ShortcutBinding.h"

#include "Core/Support/Overloaded.h"

#include <QStringList>

namespace velkin {

ShortcutBinding ShortcutBinding::standard(ShortcutAction action)
{
    switch (action) {
    case ShortcutAction::PushToTalk:
        return { Hold { Modifier::Control | Modifier::Option } };
    case ShortcutAction::TextMode:
        return { DoubleTap { Modifier::Control } };
    case ShortcutAction::Dictate:
        return { Hold { Modifier::Control | Modifier::Function } };
    case ShortcutAction::HandsFreeDictation:
        return { DoubleChord { Modifier::Control | Modifier::Function } };
    }
    Q_UNREACHABLE();
}

Modifiers ShortcutBinding::modifiers() const
{
    return std::visit(Overloaded {
                          [](const Hold& hold) { return hold.chord; },
                          [](const DoubleTap& tap) { return Modifiers(tap.key); },
                          [](const DoubleChord& chord) { return chord.chord; },
                      },
        trigger);
}

QString ShortcutBinding::said() const
{
    QStringList words;
    for (const Modifier modifier : ModifierFlag::allModifiers) {
        if (modifiers().testFlag(modifier))
            words.append(spokenWord(modifier));
    }
    if (words.size() <= 2)
        return words.join(QStringLiteral(" and "));
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// Each modifier is said by the key it is on this system's keyboards (see
// X11Keyboard); the stored names stay.
QString spokenWord(Modifier modifier)
{
    switch (modifier) {
    case Modifier::Control:
        return QStringLiteral("control");
    case Modifier::Option:
        return QStringLiteral("alt");
    case Modifier::Shift:
        return QStringLiteral("shift");
    case Modifier::Command:
        return QStringLiteral("right alt");
    case Modifier::Function:
        return QStringLiteral("super");
    }
    Q_UNREACHABLE();
}

} // namespace velkin
