#pragma once

#include <QString>
#include <QStringList>

class QQmlEngine;

// The notch's notice cards for the snapshot mode: microphone muted, switched
// to another microphone and none found, each on a black margin, at two pixels
// per point.
namespace velkin::NoticeSnapshots {

// Writes the three PNG files straight into `folder` (made with its parents
// when missing; files of the same names are replaced) and returns their
// paths in order. Throws SnapshotError (or ViewError) at the first failure;
// the files written before it stay.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::NoticeSnapshots
