/*
 * Paints a filled, optionally stroked shape whose path is asked from outline() on each paint, with
 * the item's whole rectangle. The setters ignore an unchanged value; otherwise they store it,
 * schedule a repaint and then emit, so handlers already see the new value. Stroke colour and width
 * share one signal, as do the mask's size and radius.
 */
#include "Home/OutlineItem.h"

#include "SharedUI/ShapePaths.h"

#include <QPainter>

namespace velkin {

namespace {

// Where a mitred corner is cut off, in stroke widths.
constexpr double miterLimit = 10;

} // namespace

OutlineItem::OutlineItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void OutlineItem::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void OutlineItem::setStrokeColor(const QColor& color)
{
    if (m_strokeColor == color)
        return;
    m_strokeColor = color;
    update();
    Q_EMIT strokeChanged();
}

void OutlineItem::setStrokeWidth(double width)
{
    if (m_strokeWidth == width)
        return;
    m_strokeWidth = width;
    update();
    Q_EMIT strokeChanged();
}

void OutlineItem::setMaskSize(const QSizeF& size)
{
    if (m_maskSize == size)
        return;
    m_maskSize = size;
    update();
    Q_EMIT maskChanged();
}

void OutlineItem::setMaskRadius(double radius)
{
    if (m_maskRadius == radius)
        return;
    m_maskRadius = radius;
    update();
    Q_EMIT maskChanged();
}

// Takes the field by reference, so that several sizes can share the same check, repaint and
// signal.
void OutlineItem::change(double& field, double value)
{
    if (field == value)
        return;
    field = value;
    update();
    Q_EMIT outlineChanged();
}

void OutlineItem::paint(QPainter* painter)
{
    QPainterPath path = ShapePaths::painterPath(outline(QRectF(0, 0, width(), height())));
    if (!m_maskSize.isEmpty()) {
        QPainterPath mask;
        // The mask is centred across the item and starts at its top: a mask 120 wide in an item
        // 200 wide begins at x 40.
        mask.addRoundedRect(
            QRectF(QPointF((width() - m_maskSize.width()) / 2, 0), m_maskSize), m_maskRadius, m_maskRadius);
        // Cut before the stroke, so the stroke also follows the mask's edge.
        path = path.intersected(mask);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, m_color);
    if (m_strokeWidth > 0) {
        QPen pen(m_strokeColor, m_strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(miterLimit);
        painter->strokePath(path, pen);
    }
}

} // namespace velkin
