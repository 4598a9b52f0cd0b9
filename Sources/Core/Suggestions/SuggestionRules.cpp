#include "Core/Suggestions/SuggestionRules.h"

namespace velkin::SuggestionRules {

QString rowPreview(const QStringList& pendingTitles)
{
    return pendingTitles.isEmpty() ? QStringLiteral("All caught up. New ideas tomorrow.") : pendingTitles.first();
}

} // namespace velkin::SuggestionRules
