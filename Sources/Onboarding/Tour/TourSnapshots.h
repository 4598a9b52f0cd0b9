#pragma once

#include <QStringList>

class QQmlEngine;

// Pictures of the welcome tour's views, each drawn by the view itself from a
// fresh sample model.
namespace velkin::TourSnapshots {

// Writes the PNG files into `folder` (made when missing) and gives their
// paths in order; throws at the first failure.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::TourSnapshots
