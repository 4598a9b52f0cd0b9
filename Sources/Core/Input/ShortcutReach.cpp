#include "Core/Input/ShortcutReach.h"

#include <QStringList>

namespace velkin::ShortcutReach {

Modifiers missing(const QList<ShortcutBinding>& bindings, Modifiers onKeys)
{
    Modifiers needed = homeChord;
    for (const ShortcutBinding& binding : bindings)
        needed |= binding.modifiers();
    return needed & ~onKeys;
}

QString notice(Modifiers missing)
{
    QStringList keys;
    for (const Modifier modifier : ModifierFlag::allModifiers) {
        if (missing.testFlag(modifier))
            keys.append(spokenWord(modifier));
    }
    if (keys.isEmpty())
        return {};
    const QString last = keys.takeLast();
    const QString named = keys.isEmpty() ? last : keys.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
    return QStringLiteral("This keyboard layout has no %1 key, so the shortcuts that use %2 cannot be pressed.")
        .arg(named, keys.isEmpty() ? QStringLiteral("it") : QStringLiteral("them"));
}

} // namespace velkin::ShortcutReach
