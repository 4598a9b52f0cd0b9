/*
 * Searches Qt's current screen list on each call and keeps nothing, matching a display by the
 * identifier computed from the screen's name.
 */
#include "Desktop/DesktopScreens.h"

#include "Core/Coordinates/DisplayIdentifier.h"

#include <QGuiApplication>
#include <QScreen>

namespace velkin::DesktopScreens {

QRectF primaryFrame()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? QRectF(primary->geometry()) : QRectF();
}

QScreen* ofDisplay(quint32 displayID)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (DisplayIdentifier::fromName(screen->name()) == displayID)
            return screen;
    }
    return nullptr;
}

} // namespace velkin::DesktopScreens
