#include "Overlay/LayerCanvas.h"

#include <QPainter>

namespace velkin {

LayerCanvas::LayerCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_inputs(*this, [this] { refresh(); })
{
    setAntialiasing(true);
    connect(this, &LayerCanvas::inputsChanged, this, &LayerCanvas::refresh);
}

void LayerCanvas::setState(BuddyState* state)
{
    if (m_inputs.setState(state))
        Q_EMIT inputsChanged();
}

void LayerCanvas::setDisplayID(double displayID)
{
    if (m_inputs.setDisplayID(displayID))
        Q_EMIT inputsChanged();
}

void LayerCanvas::setNow(const QDateTime& now)
{
    if (m_inputs.setNow(now))
        Q_EMIT inputsChanged();
}

void LayerCanvas::setLayerSize(const QSizeF& size)
{
    if (m_layerSize == size)
        return;
    m_layerSize = size;
    Q_EMIT inputsChanged();
}

void LayerCanvas::refresh()
{
    QRect area;
    if (BuddyState* state = m_inputs.state()) {
        const QRectF covered = prepare(*state, quint32(m_inputs.displayID()), m_inputs.now());
        area = covered.intersected(QRectF(QPointF(), m_layerSize)).toAlignedRect();
    }
    inputsRefreshed();
    setPosition(area.topLeft());
    setSize(area.size());
    update();
}

void LayerCanvas::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(-position());
    paintLayer(*painter);
}

} // namespace velkin
