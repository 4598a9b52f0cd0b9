#include "Core/Suggestions/MorningRules.h"

namespace velkin::MorningRules {

QString line(int count)
{
    if (count == 1)
        return QStringLiteral("1 idea from your Velkins is ready.");
    return QString::number(count) + QStringLiteral(" ideas from your Velkins are ready.");
}

} // namespace velkin::MorningRules
