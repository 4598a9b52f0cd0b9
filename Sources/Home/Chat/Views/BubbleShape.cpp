/*
 * Fills a bubble's outline with a gradient, inside an item larger than the bubble. The setters
 * store a changed value and ask for a repaint; paint takes the overhang off the item's size to
 * find the bubble.
 */
#include "Home/Chat/Views/BubbleShape.h"

#include "Core/HomeLayout/BubbleOutline.h"
#include "SharedUI/ShapePaths.h"

#include <QLinearGradient>
#include <QPainter>

namespace velkin {

BubbleShape::BubbleShape(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

double BubbleShape::overhang()
{
    // The tail reaches 5 points past the side and 2 below the bottom.
    return 6;
}

void BubbleShape::setTail(Tail tail)
{
    if (m_tail == tail)
        return;
    m_tail = tail;
    update();
    Q_EMIT lookChanged();
}

void BubbleShape::setTopColor(const QColor& color)
{
    if (m_topColor == color)
        return;
    m_topColor = color;
    update();
    Q_EMIT lookChanged();
}

void BubbleShape::setBottomColor(const QColor& color)
{
    if (m_bottomColor == color)
        return;
    m_bottomColor = color;
    update();
    Q_EMIT lookChanged();
}

void BubbleShape::paint(QPainter* painter)
{
    // An item of 112 by 46 leaves a bubble of 100 by 40 that starts at x 6.
    const QRectF bubble(overhang(), 0, width() - 2 * overhang(), height() - overhang());
    // The cast goes by number, so both Tail enums must keep their cases in the same order.
    QPainterPath path = ShapePaths::painterPath(BubbleOutline::path(bubble, BubbleOutline::Tail(m_tail)));
    path.setFillRule(Qt::WindingFill);
    QLinearGradient fill(bubble.topLeft(), bubble.bottomLeft());
    fill.setColorAt(0, m_topColor);
    // An invalid bottom colour repeats the top one.
    fill.setColorAt(1, m_bottomColor.isValid() ? m_bottomColor : m_topColor);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, fill);
}

} // namespace velkin
