#include "SharedUI/GlassFill.h"

#include "Core/HomeLayout/GlassButtonStyle.h"
#include "SharedUI/Colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velkin {

namespace {

// A rectangle with fully rounded ends.
QPainterPath capsule(const QRectF& rect)
{
    const double radius = std::min(rect.width(), rect.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QColor white(double opacity)
{
    QColor colour(Qt::white);
    colour.setAlphaF(float(opacity));
    return colour;
}

} // namespace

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
        painter->fillPath(capsule(frame), Colors::fromHexOrBlue(GlassInk::disabledFillHex));
        return;
    }

    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    for (const GlassInk::Stop& stop : GlassInk::fillStops)
        fill.setColorAt(stop.position, Colors::fromHexOrBlue(stop.hex));
    painter->fillPath(capsule(frame), fill);

    const QRectF sheenRect = frame.adjusted(GlassInk::sheenInset, GlassInk::sheenInset, -GlassInk::sheenInset,
        -GlassInk::sheenInset);
    QLinearGradient sheen(QPointF(0, frame.top()), QPointF(0, frame.center().y()));
    sheen.setColorAt(0, white(GlassInk::sheenTopOpacity));
    sheen.setColorAt(1, white(0));
    painter->strokePath(capsule(sheenRect), QPen(QBrush(sheen), GlassInk::sheenWidth));

    // The border lies inside the capsule's edge.
    const double half = GlassInk::outlineWidth / 2;
    painter->strokePath(capsule(frame.adjusted(half, half, -half, -half)),
        QPen(Colors::fromHexOrBlue(GlassInk::outlineHex), GlassInk::outlineWidth));
}

bool GlassFill::contains(const QPointF& point) const
{
    return capsule(boundingRect()).contains(point);
}

} // namespace velkin
