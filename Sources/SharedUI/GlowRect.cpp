/*
 * Paints a filled rounded rectangle over a soft glow of the same colour, and reports the filled
 * part as its solid area unless the colour is fully transparent. Each setter ignores an equal
 * value, otherwise stores it, emits its signal and calls update() to schedule a repaint. The
 * painted rectangle and the reported area both come from body(), so they agree.
 */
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

// The rounded rectangle inside the glow's margin; empty when there is no
// room for it.
QPainterPath GlowRect::body() const
{
    const QRectF rect = boundingRect().adjusted(m_glowRadius, m_glowRadius, -m_glowRadius, -m_glowRadius);
    QPainterPath path;
    if (!rect.isEmpty())
        path.addRoundedRect(rect, m_radius, m_radius);
    return path;
}

QList<QPainterPath> GlowRect::solidAreas() const
{
    if (m_color.alpha() == 0)
        return {};
    return { body() };
}

void GlowRect::paint(QPainter* painter)
{
    const QPainterPath path = body();
    if (path.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QColor glow = m_color;
    // The two opacities multiply: a colour at alpha 0.8 with a glow opacity of 0.5 glows at 0.4.
    // The glow goes down first, so the fill lies over its inner half.
    glow.setAlphaF(float(m_glowOpacity * m_color.alphaF()));
    OutlineGlow::paint(*painter, path, glow, m_glowRadius);
    painter->fillPath(path, m_color);
}

} // namespace velkin
