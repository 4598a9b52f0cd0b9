/*
 * Paints a blurred rounded rectangle as a bubble's shadow; each setter stores and signals only a
 * real change, and that signal schedules the repaint.
 */
#include "Onboarding/Tour/Views/BubbleShadow.h"

namespace velkin {

BubbleShadow::BubbleShadow(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    connect(this, &BubbleShadow::changed, this, [this] { update(); });
}

void BubbleShadow::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT changed();
}

void BubbleShadow::setRadius(double radius)
{
    if (radius == m_radius)
        return;
    m_radius = radius;
    Q_EMIT changed();
}

void BubbleShadow::setBlur(double blur)
{
    if (blur == m_blur)
        return;
    m_blur = blur;
    Q_EMIT changed();
}

void BubbleShadow::paint(QPainter* painter)
{
    const double margin = 3 * m_blur;
    const QRectF shape = boundingRect().adjusted(margin, margin, -margin, -margin);
    // Nothing is left to draw unless the item is larger than 6 × blur each way: more than 36
    // points for a blur of 6.
    if (shape.isEmpty())
        return;
    m_glow.paintRoundedRect(*painter, shape, m_radius, m_color, m_blur);
}

} // namespace velkin
