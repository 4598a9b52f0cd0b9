#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// The notch's pictures for the snapshot mode, drawn from fixed samples: the
// companion's pill in six modes, the dictation pill in three, the news badge
// at three counts, the quick peek, the text box empty and typed, and the
// morning greeting. Each view sits on a "#4F4F4F" ground with 24 points of
// margin, at two pixels per point.
namespace velkin::NotchPillSnapshots {

// Writes the sixteen PNG files straight into `folder` (made with its parents
// when missing; files of the same names are replaced) and returns their
// paths in order. The quick peek's sample agent files are written into
// "peek-snapshot" in the process's own temporary folder (HomeSample).
// Throws SnapshotError (or
// ViewError) at the first failure; the files written before it stay.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::NotchPillSnapshots
