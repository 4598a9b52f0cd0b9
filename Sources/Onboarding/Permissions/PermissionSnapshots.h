#pragma once

#include <QStringList>

class QQmlEngine;

// Pictures of the permission panel: every page, the intro while it leaves,
// and moments of the grow and the close, each drawn by the panel's own view.
namespace velkin::PermissionSnapshots {

// Writes the PNG files into `folder` (made when missing) and gives their
// paths in order; throws at the first failure.
QStringList render(QQmlEngine& engine, const QString& folder);

} // namespace velkin::PermissionSnapshots
