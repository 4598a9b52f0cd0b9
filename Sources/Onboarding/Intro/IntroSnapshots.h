#pragma once

#include <QStringList>

class QQmlEngine;

// Pictures of the intro card: a sheet of its pieces, then the card in fixed
// states of every step, each drawn by the card's own view over a model walked
// there with the intro's own events.
namespace velkin::IntroSnapshots {

// Writes the 25 PNG files into `folder` (made when missing) and gives their
// paths in order; throws at the first failure.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::IntroSnapshots
