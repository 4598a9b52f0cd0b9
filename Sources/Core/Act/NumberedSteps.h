#pragma once

#include <QString>
#include <QStringList>

namespace velkin {

// The steps of a run so far as the next prompt lists them: "1. …" per step,
// one a line, or "Nothing yet." before the first.
QString numberedSteps(const QStringList& steps);

} // namespace velkin
