#include "SharedUI/GlowRect.h"

#include "SharedUI/OutlineGlow.h"

#include <QPainter>

namespace velkin {

GlowRect::GlowRect(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void GlowRect::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void GlowRect::setRadius(double radius)
{
    if (m_radius == radius)
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void GlowRect::setGlowRadius(double radius)
{
    if (m_glowRadius == radius)
        return;
    m_glowRadius = radius;
    Q_EMIT glowRadiusChanged();
    update();
}

void GlowRect::setGlowOpacity(double opacity)
{
    if (m_glowOpacity == opacity)
        return;
    m_glowOpacity = opacity;
    Q_EMIT glowOpacityChanged();
    update();
}

void GlowRect::paint(QPainter* painter)
{
    const QRectF rect = boundingRect().adjusted(m_glowRadius, m_glowRadius, -m_glowRadius, -m_glowRadius);
    if (rect.isEmpty())
        return;
    QPainterPath path;
    path.addRoundedRect(rect, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    QColor glow = m_color;
    glow.setAlphaF(float(m_glowOpacity * m_color.alphaF()));
    OutlineGlow::paint(*painter, path, glow, m_glowRadius);
    painter->fillPath(path, m_color);
}

} // namespace velkin
