#pragma once

#include <QRectF>
#include <QtGlobal>

class QScreen;

// The application's screens as Qt lists them, found by the display
// identifiers that every module shares.
namespace velkin::DesktopScreens {

// The primary screen's frame in Qt's virtual desktop, which the conversion
// into global screen points is anchored on; empty when there is no screen.
QRectF primaryFrame();

// The screen of a display; none when it has gone.
QScreen* ofDisplay(quint32 displayID);

} // namespace velkin::DesktopScreens
