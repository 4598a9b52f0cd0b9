#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// The overlay's pictures for the snapshot mode: eight fixed scenes of the
// annotation layer, the highlight layer and the companion view, each drawn
// from a state set up by hand, 420 x 300 points at two pixels per point.
namespace velkin::OverlaySnapshots {

// Writes the eight PNG files straight into `folder` (made with its parents
// when missing; files of the same names are replaced) and returns their
// paths in order. Throws SnapshotError (or ViewError) at the first failure;
// the files written before it stay.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::OverlaySnapshots
