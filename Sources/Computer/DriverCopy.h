#pragma once

#include <QString>

// The driver's own failure sentences, for a language model.
namespace velkin::DriverCopy {

QString noSuchApp(const QString& name);
QString couldNotOpen(const QString& app);
QString couldNotOpenLink();
QString noWindowOpened(const QString& browser);
// Keys and posted text reach only the window in front on this desktop.
QString notInFront(const QString& app);
// A posted click lands on whatever window is topmost at the point.
QString pointCovered(const QString& app);
// Clicks posted through X cannot reach a native Wayland app's windows.
QString pointInWaylandApp(const QString& app);

} // namespace velkin::DriverCopy
