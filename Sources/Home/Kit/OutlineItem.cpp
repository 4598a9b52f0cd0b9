/*
 * Paints a subclass's outline and reports the area it covers. Both paint() and solidAreas() start
 * from shown() and stroke(), so what is drawn and what counts as solid stay in step. The setters
 * skip an equal value; otherwise they store it, ask for a repaint and then signal, so a handler
 * already reads the new value.
 */
#include "Home/Kit/OutlineItem.h"

#include "SharedUI/ShapePaths.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace velkin {

namespace {

// Where a mitred corner is cut off, in stroke widths.
constexpr double miterLimit = 10;
// Twice the widest pixel an antialiased edge draws beyond its path, in
// points at any scale up to 2.
constexpr double antialiasedEdge = 2;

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

// Subclasses pass their own member by reference, so each outline parameter gets the same steps and
// the one shared signal.
void OutlineItem::change(double& field, double value)
{
    if (field == value)
        return;
    field = value;
    update();
    Q_EMIT outlineChanged();
}

QPainterPath OutlineItem::shown() const
{
    QPainterPath path = ShapePaths::painterPath(outline(QRectF(0, 0, width(), height())));
    // A size is empty when either side is 0 or less, so a mask of no height leaves the shape
    // uncut.
    if (m_maskSize.isEmpty())
        return path;
    QPainterPath mask;
    // Centred across and flush with the top: an item 400 wide with a mask 200 wide puts its left
    // edge at 100.
    mask.addRoundedRect(QRectF(QPointF((width() - m_maskSize.width()) / 2, 0), m_maskSize), m_maskRadius, m_maskRadius);
    return path.intersected(mask);
}

QPen OutlineItem::stroke() const
{
    QPen pen(m_strokeColor, m_strokeWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(miterLimit);
    return pen;
}

void OutlineItem::paint(QPainter* painter)
{
    const QPainterPath path = shown();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, m_color);
    // A QPen of width 0 still draws a one pixel line, so no stroke has to mean no call.
    if (m_strokeWidth > 0)
        painter->strokePath(path, stroke());
}

QList<QPainterPath> OutlineItem::solidAreas() const
{
    const QPainterPath path = shown();
    // The antialiased edge draws up to a pixel beyond the path.
    QPainterPathStroker edge;
    edge.setWidth(antialiasedEdge);
    QList<QPainterPath> areas { path, edge.createStroke(path) };
    if (m_strokeWidth > 0) {
        QPen pen = stroke();
        // The stroke is centred on the path, so a width of 3 becomes 5 to add 1 on each side.
        pen.setWidthF(m_strokeWidth + antialiasedEdge);
        areas.append(QPainterPathStroker(pen).createStroke(path));
    }
    return areas;
}

} // namespace velkin
