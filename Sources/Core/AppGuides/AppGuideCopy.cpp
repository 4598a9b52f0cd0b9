#include "Core/AppGuides/AppGuideCopy.h"

namespace velkin::AppGuideCopy {

QString introLine(const AppGuide& guide)
{
    return QStringLiteral("I know my way around %1.").arg(guide.name);
}

std::optional<QStringList> introducing(const AppGuide& guide, const QStringList& after)
{
    if (after.contains(guide.id))
        return std::nullopt;
    return QStringList{guide.id} + after;
}

} // namespace velkin::AppGuideCopy
