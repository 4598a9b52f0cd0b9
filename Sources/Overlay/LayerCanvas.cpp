#include "Overlay/LayerCanvas.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace velkin {

namespace {

// How far beyond its shape antialiased drawing may touch a pixel, with room
// for rounding the shape to whole pixels.
constexpr double antialiasingMargin = 2;

} // namespace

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
    m_paintedAreas.clear();
    if (BuddyState* state = m_inputs.state()) {
        const QRectF covered = prepare(*state, quint32(m_inputs.displayID()), m_inputs.now());
        area = covered.intersected(QRectF(QPointF(), m_layerSize)).toAlignedRect();
        if (!area.isEmpty()) {
            for (const QPainterPath& painted : paintAreas(covered))
                m_paintedAreas.append(painted.translated(-area.topLeft()));
        }
    }
    inputsRefreshed();
    // A layer that had nothing to draw and still has none asks for no
    // frame: every move of the companion changes the state it reads.
    const bool wasEmpty = size().isEmpty();
    setPosition(area.topLeft());
    setSize(area.size());
    if (!(wasEmpty && area.isEmpty()))
        update();
}

QList<QPainterPath> LayerCanvas::paintAreas(const QRectF& covered) const
{
    QPainterPath all;
    all.addRect(covered);
    return { all };
}

QPainterPath LayerCanvas::band(const QPainterPath& line, double reach)
{
    QPainterPathStroker stroker;
    stroker.setWidth(2 * (reach + antialiasingMargin));
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(line);
}

void LayerCanvas::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(-position());
    paintLayer(*painter);
}

} // namespace velkin
