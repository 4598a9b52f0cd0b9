/*
 * Paints a capsule button background in layers and limits pointer hits to the same outline. The
 * disabled look is one flat fill and returns early; the enabled look stacks gradient, sheen and
 * border in that order, so the border lies on top.
 */
#include "SharedUI/GlassFill.h"

#include "Core/HomeLayout/GlassButtonStyle.h"
#include "SharedUI/Capsule.h"
#include "SharedUI/Colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velkin {

GlassFill::GlassFill(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GlassFill::setDrawsEnabled(bool enabled)
{
    if (enabled == m_drawsEnabled)
        return;
    m_drawsEnabled = enabled;
    update();
    Q_EMIT drawsEnabledChanged();
}

void GlassFill::paint(QPainter* painter)
{
    const QRectF frame = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    if (!m_drawsEnabled) {
        painter->fillPath(Capsule::path(frame), Colors::fromHexOrBlue(GlassInk::disabledFillHex));
        return;
    }

    // Both ends share the same x, so the colour changes from top to bottom only.
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    for (const GlassInk::Stop& stop : GlassInk::fillStops)
        fill.setColorAt(stop.position, Colors::fromHexOrBlue(stop.hex));
    painter->fillPath(Capsule::path(frame), fill);

    const QRectF sheenRect = frame.adjusted(GlassInk::sheenInset, GlassInk::sheenInset, -GlassInk::sheenInset,
        -GlassInk::sheenInset);
    // The sheen fades from its top opacity to clear at mid-height. Past its last stop a gradient
    // keeps that stop's colour, so the lower half of the stroke stays clear.
    QLinearGradient sheen(QPointF(0, frame.top()), QPointF(0, frame.center().y()));
    sheen.setColorAt(0, QColor::fromRgbF(1, 1, 1, float(GlassInk::sheenTopOpacity)));
    sheen.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->strokePath(Capsule::path(sheenRect), QPen(QBrush(sheen), GlassInk::sheenWidth));

    // The border lies inside the capsule's edge.
    painter->strokePath(Capsule::inside(frame, GlassInk::outlineWidth),
        QPen(Colors::fromHexOrBlue(GlassInk::outlineHex), GlassInk::outlineWidth));
}

bool GlassFill::contains(const QPointF& point) const
{
    // Built from the same rectangle as the fill, so the area that is hit matches the area painted.
    return Capsule::path(boundingRect()).contains(point);
}

} // namespace velkin
