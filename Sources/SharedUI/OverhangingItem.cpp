/*
 * Paints through a child canvas that can be larger than the item, so callers lay out the plain
 * frame while the picture spills over it. redraw() asks the subclass for its overhang, refits the
 * canvas and schedules a paint; size changes and completion call it, as a subclass must on new
 * input. The canvas then shifts the painter and calls paintPicture().
 */
#include "SharedUI/OverhangingItem.h"

#include <QPainter>
#include <QQuickPaintedItem>

namespace velkin {

class OverhangingItem::Canvas : public QQuickPaintedItem {
public:
    explicit Canvas(OverhangingItem& owner)
        : QQuickPaintedItem(&owner)
        , m_owner(owner)
    {
        setAntialiasing(true);
    }

    void fit(const QMarginsF& overhang)
    {
        m_overhang = overhang;
        // With 40 on every side, a 100 by 74 frame gets a 180 by 154 canvas at (-40, -40); paint()
        // shifts by 40 to return to the frame's corner.
        setPosition(QPointF(-overhang.left(), -overhang.top()));
        setSize(QSizeF(m_owner.width() + overhang.left() + overhang.right(),
            m_owner.height() + overhang.top() + overhang.bottom()));
    }

    void paint(QPainter* painter) override
    {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(m_overhang.left(), m_overhang.top());
        m_owner.paintPicture(*painter);
    }

private:
    OverhangingItem& m_owner;
    QMarginsF m_overhang;
};

OverhangingItem::OverhangingItem(QQuickItem* parent)
    : QQuickItem(parent)
    , m_canvas(new Canvas(*this))
{
}

void OverhangingItem::redraw()
{
    m_canvas->fit(overhang());
    m_canvas->update();
}

void OverhangingItem::setHeightPerWidth(double ratio)
{
    m_heightPerWidth = ratio;
    setImplicitHeight(width() * ratio);
}

void OverhangingItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_heightPerWidth > 0)
        setImplicitHeight(newGeometry.width() * m_heightPerWidth);
    if (newGeometry.size() != oldGeometry.size())
        redraw();
}

void OverhangingItem::componentComplete()
{
    QQuickItem::componentComplete();
    redraw();
}

} // namespace velkin
