/*
 * Draws a glowing triangle whose outline is built afresh from the current side, turn and item
 * size. The setters only store a value, signal it and request a repaint; painting and the solid
 * area both use the same outline, so they agree.
 */
#include "Overlay/TriangleItem.h"

#include "Core/Overlay/BuddyGlyphRules.h"
#include "SharedUI/OutlineGlow.h"

#include <QPainter>
#include <QTransform>

namespace velkin {

TriangleItem::TriangleItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    // With the initial side of 16 and a margin of 16 all round, the item starts out at 48 x 48.
    resize();
}

void TriangleItem::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void TriangleItem::setSide(double side)
{
    if (m_side == side)
        return;
    m_side = side;
    Q_EMIT sideChanged();
    // Only the side affects the implicit size; the glow and the turn fit into the fixed margin.
    resize();
    update();
}

void TriangleItem::setGlowRadius(double radius)
{
    if (m_glowRadius == radius)
        return;
    m_glowRadius = radius;
    Q_EMIT glowRadiusChanged();
    update();
}

void TriangleItem::setTurn(double degrees)
{
    if (m_turn == degrees)
        return;
    m_turn = degrees;
    Q_EMIT turnChanged();
    update();
}

void TriangleItem::resize()
{
    setImplicitSize(m_side + 2 * glowMargin, m_side + 2 * glowMargin);
}

QPainterPath TriangleItem::triangle() const
{
    const QRectF square((width() - m_side) / 2, (height() - m_side) / 2, m_side, m_side);
    const auto corners = BuddyGlyphRules::triangle(square);
    QPainterPath path;
    path.moveTo(corners[0]);
    path.lineTo(corners[1]);
    path.lineTo(corners[2]);
    path.closeSubpath();
    const QPointF centre = square.center();
    // The call written last applies to the points first: centre to the origin, rotate, then back.
    return QTransform().translate(centre.x(), centre.y()).rotate(m_turn).translate(-centre.x(), -centre.y()).map(path);
}

void TriangleItem::paint(QPainter* painter)
{
    const QPainterPath path = triangle();
    painter->setRenderHint(QPainter::Antialiasing);
    // A glow wider than the margin would be cut off at the item's edge.
    OutlineGlow::paint(*painter, path, m_color, std::min(m_glowRadius, glowMargin));
    painter->fillPath(path, m_color);
}

} // namespace velkin
