#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// The cards an agent's work puts beside home, for the snapshot mode: the
// card asking to allow an app action (with three details, then four) and an
// agent's routine on its sticky note, at two pixels per point.
namespace velkin::DockCardSnapshots {

// Writes the three PNG files straight into `folder` (made with its parents
// when missing; files of the same names are replaced) and returns their
// paths in order. Throws SnapshotError (or ViewError) at the first failure;
// the files written before it stay.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::DockCardSnapshots
