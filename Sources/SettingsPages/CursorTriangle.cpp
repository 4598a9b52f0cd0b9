/*
 * Paints the triangle at a fixed size in the middle of the item, whatever the item's size: first
 * two blurred glows, then the filled and stroked shape turned about its centre. A new colour
 * schedules a repaint.
 */
#include "SettingsPages/CursorTriangle.h"

#include <QPainter>
#include <QPainterPath>

namespace velkin {

namespace {

// The triangle's frame, centred in the item.
constexpr QSizeF triangle { 22, 24 };
constexpr double tilt = -8;
constexpr double strokeWidth = 4;

// Replaces the colour's own alpha rather than scaling it.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

CursorTriangle::CursorTriangle(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CursorTriangle::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void CursorTriangle::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre = boundingRect().center();
    // In a 40 by 40 item the centre is (20, 20), so the frame runs from (9, 8) to (31, 32).
    const QRectF frame(centre - QPointF(triangle.width() / 2, triangle.height() / 2), triangle);

    // The glows lie under the shape: a near one and a wider, fainter one.
    const QRectF glowBox = frame.adjusted(-2, -2, 2, 2);
    m_wideGlow.paint(*painter, glowBox, withOpacity(m_color, 0.45), 16 / 2.0);
    m_nearGlow.paint(*painter, glowBox, withOpacity(m_color, 0.9), 7 / 2.0);

    QPainterPath shape;
    shape.moveTo(frame.topLeft());
    shape.lineTo(frame.right(), frame.center().y());
    shape.lineTo(frame.bottomLeft());
    shape.closeSubpath();

    // Moving the origin to the centre and back makes the turn pivot there instead of at the item's
    // corner.
    painter->translate(centre);
    painter->rotate(tilt);
    painter->translate(-centre);
    painter->fillPath(shape, m_color);
    painter->strokePath(shape, QPen(m_color, strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
}

} // namespace velkin
