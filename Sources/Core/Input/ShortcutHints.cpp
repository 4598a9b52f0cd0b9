#include "Core/Input/ShortcutHints.h"

namespace velkin::ShortcutHints {

QString talkPill(const ShortcutBinding& binding)
{
    return QStringLiteral("Hold ") + binding.title() + QStringLiteral(" to talk");
}

QString emptyState(const ShortcutBinding& binding)
{
    return QStringLiteral("Hold ") + binding.title() + QStringLiteral(" and tell me what to take off your plate.");
}

QString idleHint(const ShortcutBinding& binding)
{
    return QStringLiteral("hold ") + binding.spoken() + QStringLiteral(" and i'll help you with anything");
}

QString interviewAnswer(const ShortcutBinding& binding)
{
    return QStringLiteral("Hold ") + binding.title() + QStringLiteral(" to answer");
}

QString typeStepBody(const ShortcutBinding& binding)
{
    return QStringLiteral("Double-tap ") + binding.spoken()
        + QStringLiteral(" and you can just talk to me ChatGPT style. But, just a note I use Claude in the "
                         "background!");
}

} // namespace velkin::ShortcutHints
