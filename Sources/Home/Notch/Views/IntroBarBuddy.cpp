/*
 * Paints a rounded play triangle with a glow of the same colour. The glow spills past the item by
 * the radius that the overhang reports, and a new colour redraws the picture before listeners are
 * told.
 */
#include "Home/Notch/Views/IntroBarBuddy.h"

#include "Core/Motion/PlayTriangle.h"
#include "Core/Notch/IntroBarCurve.h"
#include "SharedUI/OutlineGlow.h"
#include "SharedUI/ShapePaths.h"

#include <QPainter>

#include <algorithm>

namespace velkin {

IntroBarBuddy::IntroBarBuddy(QQuickItem* parent)
    : OverhangingItem(parent)
{
}

void IntroBarBuddy::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    redraw();
    Q_EMIT colorChanged();
}

QMarginsF IntroBarBuddy::overhang() const
{
    // The same radius that the painting uses; the two must stay equal or the glow would be cut off
    // or leave unused room.
    const double glow = IntroBarCurve::glowRadius;
    return { glow, glow, glow, glow };
}

void IntroBarBuddy::paintPicture(QPainter& painter)
{
    const QRectF frame(0, 0, width(), height());
    if (frame.isEmpty())
        return;
    // Corners scale with the shorter side: in a 40 by 20 item they are `cornerShare` of 20.
    const QPainterPath mark = ShapePaths::painterPath(
        PlayTriangle::path(frame, IntroBarCurve::cornerShare * std::min(frame.width(), frame.height())));
    painter.setRenderHint(QPainter::Antialiasing);
    QColor glow = m_color;
    glow.setAlphaF(IntroBarCurve::glowOpacity);
    OutlineGlow::paint(painter, mark, glow, IntroBarCurve::glowRadius);
    painter.fillPath(mark, m_color);
}

} // namespace velkin
