#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// The home window's suggestion pictures for the snapshot mode, each from a
// fresh sample of three agents and their batch of three cards: the sidebar
// row, the page at its first and middle card, with the decline field open,
// caught up, and with a card from a connected app. Each view sits on a
// "#4F4F4F" ground with 24 points of margin, at two pixels per point.
namespace velkin::SuggestionSnapshots {

// Writes the PNG files into `folder` (made with its parents when missing)
// and returns their paths in order. Throws SnapshotError (or ViewError) at
// the first failure.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::SuggestionSnapshots
