#include "Home/Chat/Views/SelectedRowFill.h"

#include "SharedUI/ShapePaths.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace velkin {

SelectedRowFill::SelectedRowFill(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

template<typename Value>
void SelectedRowFill::change(Value& field, const Value& value)
{
    if (field == value)
        return;
    field = value;
    update();
    Q_EMIT lookChanged();
}

void SelectedRowFill::setRadius(double radius) { change(m_radius, radius); }
void SelectedRowFill::setTopInk(const QColor& ink) { change(m_topInk, ink); }
void SelectedRowFill::setBottomInk(const QColor& ink) { change(m_bottomInk, ink); }
void SelectedRowFill::setEdgeInk(const QColor& ink) { change(m_edgeInk, ink); }

void SelectedRowFill::paint(QPainter* painter)
{
    const QRectF area = boundingRect();
    if (area.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // From corner to corner of the shape stretched to a square, so that
    // the two other corners meet halfway.
    QLinearGradient fill(0, 0, 1, 1);
    fill.setCoordinateMode(QGradient::ObjectMode);
    fill.setColorAt(0, m_topInk);
    fill.setColorAt(1, m_bottomInk);
    painter->fillPath(ShapePaths::roundedRect(area, m_radius), fill);

    // The edge's line runs half a point inside the shape, so that all of it
    // lies within; below the middle it is clear.
    QColor clear = m_edgeInk;
    clear.setAlphaF(0);
    QLinearGradient edge(area.topLeft(), QPointF(area.left(), area.center().y()));
    edge.setColorAt(0, m_edgeInk);
    edge.setColorAt(1, clear);
    painter->strokePath(ShapePaths::roundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), std::max(m_radius - 0.5, 0.0)),
        QPen(QBrush(edge), 1));
}

} // namespace velkin
