#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// The home window's suggestion pictures for the snapshot mode, drawn from a
// fixed sample batch of three cards (an app source, a web source, none): the
// sidebar row unseen and open, the page at its first and second card, its
// decline field with a draft, and caught up. Each view sits on a "#1A1A1A"
// ground with 24 points of margin, at two pixels per point.
namespace velkin::SuggestionSnapshots {

// Writes the PNG files into `folder` (made with its parents when missing)
// and returns their paths in order. Throws SnapshotError (or ViewError) at
// the first failure.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::SuggestionSnapshots
