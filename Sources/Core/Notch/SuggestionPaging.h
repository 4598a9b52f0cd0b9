#pragma once

#include <QList>
#include <QUuid>

#include <optional>

// Which suggestion card the suggestions page shows next.
namespace velkin::SuggestionPaging {

// The card to show once `removed` has left `shown` (the ids in page order):
// the one that followed it, or the new last one when it was last, or the
// first when it was not shown at all; nothing when no card remains.
std::optional<QUuid> current(const QUuid& removed, const QList<QUuid>& shown);

} // namespace velkin::SuggestionPaging
