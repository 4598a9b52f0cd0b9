/*
 * Paints a filled ellipse whose opacity follows the time it is given: a changed colour or time
 * asks for a repaint, and `paint` works the opacity out afresh.
 */
#include "Home/Dock/Views/PulsingDot.h"

#include "Core/Wozzles/WorkViewRules.h"

#include <QPainter>

namespace velkin {

PulsingDot::PulsingDot(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PulsingDot::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void PulsingDot::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    m_now = now;
    update();
    Q_EMIT nowChanged();
}

void PulsingDot::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Until a valid time is set, the dot is fully opaque.
    painter->setOpacity(m_now.isValid() ? WorkViewRules::pulseOpacity(m_now) : 1);
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawEllipse(QRectF(0, 0, width(), height()));
}

} // namespace velkin
