/*
 * Works by position: the index is taken before the removal, and afterwards the same index names
 * the card that followed.
 */
#include "Core/Notch/SuggestionPaging.h"

#include <algorithm>

namespace velkin::SuggestionPaging {

std::optional<QUuid> current(const QUuid& removed, const QList<QUuid>& shown)
{
    const qsizetype position = shown.indexOf(removed);
    QList<QUuid> remaining = shown;
    remaining.removeAll(removed);
    if (remaining.isEmpty())
        return std::nullopt;
    if (position < 0)
        return remaining.constFirst();
    // Without C in A, B, C, position 2 is capped to 1, which gives B.
    return remaining.at(std::min(position, remaining.size() - 1));
}

} // namespace velkin::SuggestionPaging
