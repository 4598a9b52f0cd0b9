#include "Desktop/CompositorShape.h"

#include "Desktop/CompositorWatch.h"

#include <QWindow>

namespace velkin {

CompositorShape::CompositorShape(
    QWindow& window, const CompositorWatch& compositor, std::function<QRegion()> drawn, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_drawn(std::move(drawn))
{
    connect(&compositor, &CompositorWatch::activeChanged, this, &CompositorShape::composite);
    composite(compositor.isActive());
}

void CompositorShape::composite(bool composited)
{
    m_isShaped = !composited;
    m_shape = QRegion();
    if (composited)
        m_window.setMask(QRegion());
    else
        reshape();
}

void CompositorShape::reshape()
{
    if (!m_isShaped)
        return;
    QRegion shape = m_drawn();
    // An empty mask would mean the whole window: a pixel outside it shapes
    // the window to nothing.
    if (shape.isEmpty())
        shape = QRegion(-1, -1, 1, 1);
    if (shape == m_shape)
        return;
    m_shape = shape;
    m_window.setMask(shape);
}

} // namespace velkin
