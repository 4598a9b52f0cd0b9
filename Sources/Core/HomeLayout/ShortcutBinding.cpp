/*
 * Holds a shortcut's trigger and puts it into spoken words. The three factories all go through the
 * private constructor, which brings the modifiers into canonical form, so two bindings of the same
 * kind compare equal however their modifiers were ordered or repeated.
 */
#include "Core/HomeLayout/ShortcutBinding.h"

#include <QStringList>

#include <algorithm>

namespace velkin {

ShortcutBinding::ShortcutBinding(Kind kind, const QList<Modifier>& modifiers)
    : m_kind(kind)
    , m_modifiers(modifiers)
{
    // std::unique removes only neighbouring duplicates, so the sort must come first: Shift,
    // Control, Shift becomes Control, Shift. The order is that of the enum's declaration, so
    // reordering the enum changes what is said.
    std::sort(m_modifiers.begin(), m_modifiers.end());
    m_modifiers.erase(std::unique(m_modifiers.begin(), m_modifiers.end()), m_modifiers.end());
}

ShortcutBinding ShortcutBinding::hold(const QList<Modifier>& modifiers)
{
    return ShortcutBinding(Kind::Hold, modifiers);
}

ShortcutBinding ShortcutBinding::doubleTap(Modifier modifier)
{
    return ShortcutBinding(Kind::DoubleTap, { modifier });
}

ShortcutBinding ShortcutBinding::doubleChord(const QList<Modifier>& modifiers)
{
    return ShortcutBinding(Kind::DoubleChord, modifiers);
}

QString ShortcutBinding::said() const
{
    QStringList words;
    for (const Modifier modifier : m_modifiers)
        words.append(spokenWord(modifier));
    // The join covers an empty set, a single word and a pair; past this point there are at least
    // three words, so taking the last is valid.
    if (words.size() <= 2)
        return words.join(QStringLiteral(" and "));
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString ShortcutBinding::spokenWord(Modifier modifier)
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
        return QStringLiteral("fn");
    }
    return {};
}

} // namespace velkin
