#include "Core/Act/NumberedSteps.h"

namespace velkin {

QString numberedSteps(const QStringList& steps)
{
    if (steps.isEmpty())
        return QStringLiteral("Nothing yet.");
    QStringList lines;
    for (qsizetype i = 0; i < steps.size(); ++i)
        lines.append(QString::number(i + 1) + QStringLiteral(". ") + steps[i]);
    return lines.join(u'\n');
}

} // namespace velkin
