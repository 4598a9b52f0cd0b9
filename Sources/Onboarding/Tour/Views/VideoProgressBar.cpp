/*
 * Paints a progress strip cut to the rounded outline of the bubble that the item covers. The
 * setters keep a value only if it differs and then emit changed(), which the constructor ties to a
 * repaint. paint() and solidAreas() both take their shape from bar(), so the drawn and the solid
 * area agree.
 */
#include "Onboarding/Tour/Views/VideoProgressBar.h"

#include <QPainter>

#include <algorithm>

namespace velkin {

VideoProgressBar::VideoProgressBar(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &VideoProgressBar::changed, this, [this] { update(); });
}

void VideoProgressBar::change(double& field, double value)
{
    if (value == field)
        return;
    field = value;
    Q_EMIT changed();
}

// Clamped before the comparison, so 1.2 after 1.0 emits nothing.
void VideoProgressBar::setProgress(double progress) { change(m_progress, std::clamp(progress, 0.0, 1.0)); }
void VideoProgressBar::setBarHeight(double height) { change(m_barHeight, height); }
void VideoProgressBar::setRadius(double radius) { change(m_radius, radius); }

void VideoProgressBar::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT changed();
}

// The bar's rectangle where it lies inside the bubble's rounded outline.
QPainterPath VideoProgressBar::bar() const
{
    const double length = width() * m_progress;
    if (length <= 0 || height() <= 0)
        return {};
    QPainterPath bubble;
    bubble.addRoundedRect(boundingRect(), m_radius, m_radius);
    QPainterPath strip;
    strip.addRect(QRectF(0, height() - m_barHeight, length, m_barHeight));
    // Can be empty even when the strip is not: with radius 10 and height 3.5 the corner's curve
    // swallows a strip shorter than about 2.4.
    return bubble.intersected(strip);
}

void VideoProgressBar::paint(QPainter* painter)
{
    const QPainterPath path = bar();
    if (path.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(path, m_color);
}

QList<QPainterPath> VideoProgressBar::solidAreas() const
{
    const QPainterPath path = bar();
    if (path.isEmpty())
        return {};
    return { path };
}

} // namespace velkin
