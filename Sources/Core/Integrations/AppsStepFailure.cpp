#include "Core/Integrations/AppsStepFailure.h"

namespace velkin {

QString AppsStepFailure::note() const
{
    if (const auto* badTag = std::get_if<BadTag>(&value))
        return QStringLiteral("Your last [") + badTag->kind + QStringLiteral("] tag couldn't be read. Check its format.");
    if (std::holds_alternative<NoTag>(value))
        return QStringLiteral("Your last reply had no tag. Answer with exactly one.");
    if (std::holds_alternative<TwoTags>(value))
        return QStringLiteral("Your last reply had more than one tag. Answer with exactly one.");
    return QStringLiteral("The arguments after your last [RUN] weren't one JSON object. "
                          "Put them right after the tag as {\"key\": value}.");
}

} // namespace velkin
