/*
 * Passes the shared button constants to QML, converting them to Qt's fonts, colours and
 * milliseconds. It keeps no state of its own.
 */
#include "SharedUI/GlassStyle.h"

#include "Core/HomeLayout/GlassButtonStyle.h"
#include "SharedUI/Colors.h"
#include "SharedUI/PinnedFont.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace velkin {

GlassStyle::GlassStyle(QObject* parent)
    : QObject(parent)
{
}

double GlassStyle::defaultHeight()
{
    return GlassButtonStyle::defaultHeight;
}

QFont GlassStyle::labelFont()
{
    // Text in Qt Quick turns point sizes into pixels by the primary screen's
    // logical resolution.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, as may happen before one is connected, 96 dots per inch stands in.
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96;
    return PinnedFont::make(GlassButtonStyle::labelSize, QFont::DemiBold, dpi);
}

QColor GlassStyle::labelColor()
{
    return Colors::fromHexOrBlue(GlassButtonStyle::labelHex);
}

QColor GlassStyle::disabledLabelColor()
{
    return Colors::fromHexOrBlue(GlassButtonStyle::disabledLabelHex);
}

int GlassStyle::hoverDuration()
{
    // Seconds become whole milliseconds; rounding rather than truncating keeps a product just
    // below a whole number from losing one, so 0.25 gives 250.
    return int(std::lround(GlassButtonStyle::hoverDuration * 1000));
}

double GlassStyle::labelInset()
{
    return GlassButtonStyle::labelInset;
}

double GlassStyle::fittedWidth(double designed, double labelWidth)
{
    return GlassButtonStyle::fittedWidth(designed, labelWidth);
}

} // namespace velkin
