#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// The agent dock's pictures for the snapshot mode, drawn from home's sample
// agents on a 400 x 400 screen: the column of two faces, open and folded, and the
// card in its telling states (finished, stopped, working, history open,
// needing the user, a typed reply, listening, asking). Each view sits on a
// "#4F4F4F" ground with 24 points of margin, at two pixels per point; the
// column's own area is "#2B3A4A".
namespace velkin::WozzleDockSnapshots {

// Writes the ten PNG files straight into `folder` (made with its parents when
// missing; files of the same names are replaced) and returns their paths in
// order. The sample agents' two files are written into "dock-snapshots" in
// the process's own temporary folder (HomeSample). Throws SnapshotError (or
// ViewError) at the first failure; the files written before it stay.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::WozzleDockSnapshots
