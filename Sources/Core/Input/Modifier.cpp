#include "Core/Input/Modifier.h"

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
