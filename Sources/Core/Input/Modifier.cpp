#include "Core/Input/Modifier.h"

#include <QStringList>

namespace velkin::ModifierFlag {

quint64 bit(Modifier modifier)
{
    switch (modifier) {
    case Modifier::Control:
        return 0x40000;
    case Modifier::Option:
        return 0x80000;
    case Modifier::Shift:
        return 0x20000;
    case Modifier::Command:
        return 0x100000;
    case Modifier::Function:
        return 0x800000;
    }
    Q_UNREACHABLE();
    return 0;
}

quint64 mask(Modifiers modifiers)
{
    quint64 result = 0;
    for (const Modifier modifier : allModifiers) {
        if (modifiers.testFlag(modifier))
            result |= bit(modifier);
    }
    return result;
}

Modifiers held(quint64 flags)
{
    Modifiers result;
    for (const Modifier modifier : allModifiers) {
        if (flags & bit(modifier))
            result |= modifier;
    }
    return result;
}

bool isHeld(Modifiers chord, quint64 flags)
{
    const quint64 chordMask = mask(chord);
    return chordMask != 0 && (flags & chordMask) == chordMask;
}

} // namespace velkin::ModifierFlag

namespace velkin {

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

namespace velkin::ModifierKeys {

QString rawValue(Modifier modifier)
{
    switch (modifier) {
    case Modifier::Control:
        return QStringLiteral("control");
    case Modifier::Option:
        return QStringLiteral("option");
    case Modifier::Shift:
        return QStringLiteral("shift");
    case Modifier::Command:
        return QStringLiteral("command");
    case Modifier::Function:
        return QStringLiteral("function");
    }
    Q_UNREACHABLE();
    return {};
}

std::optional<Modifier> fromRawValue(QStringView text)
{
    for (const Modifier modifier : ModifierFlag::allModifiers) {
        if (text == rawValue(modifier))
            return modifier;
    }
    return std::nullopt;
}

QString capLabel(Modifier modifier)
{
    return titleWord(modifier);
}

QString titleWord(Modifier modifier)
{
    QStringList words = spokenWord(modifier).split(u' ');
    for (QString& word : words)
        word = word.first(1).toUpper() + word.sliced(1);
    return words.join(u' ');
}

QList<Modifier> ordered(Modifiers modifiers)
{
    QList<Modifier> members;
    for (const Modifier modifier : ModifierFlag::allModifiers) {
        if (modifiers.testFlag(modifier))
            members.append(modifier);
    }
    return members;
}

} // namespace velkin::ModifierKeys
