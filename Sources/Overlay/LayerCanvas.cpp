#include "Overlay/LayerCanvas.h"

#include <QPainter>

namespace velkin {

LayerCanvas::LayerCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_now(QDateTime::currentDateTimeUtc())
{
    setAntialiasing(true);
    connect(this, &LayerCanvas::inputsChanged, this, &LayerCanvas::refresh);
}

void LayerCanvas::setState(BuddyState* state)
{
    if (m_state == state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (state)
        connect(state, &BuddyState::changed, this, &LayerCanvas::refresh);
    Q_EMIT inputsChanged();
}

void LayerCanvas::setDisplayID(double displayID)
{
    if (m_displayID == displayID)
        return;
    m_displayID = displayID;
    Q_EMIT inputsChanged();
}

void LayerCanvas::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    m_now = now;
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
    if (m_state) {
        const QRectF covered = prepare(*m_state, quint32(m_displayID), m_now);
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
