#pragma once

#include "Core/Wozzles/WozzleFile.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The files a finished run hands the user: those its final message named,
// when at least one of them is a real deliverable in the agent's folder, else
// the deliverables that changed during the run, newest first. Only regular
// files that resolve inside the folder count, never hidden ones; a link that
// leads out of the folder is refused.
namespace velkin::DeliverableScanner {

inline constexpr qsizetype maximum = 3;

// Lower-case extensions of the files that count.
const QSet<QString>& extensions();

// Never fails: what cannot be read is left out.
QList<WozzleFile> files(const QString& folder, const QStringList& named, const QDateTime& changedSince);

} // namespace velkin::DeliverableScanner
