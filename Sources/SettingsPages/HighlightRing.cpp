/*
 * Draws a rounded outline over its own blurred glow, inset from the item's edges by reach(). Every
 * setter ends in lookChanged when its value differs, and the constructor ties that signal to a
 * repaint.
 */
#include "SettingsPages/HighlightRing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace velkin {

HighlightRing::HighlightRing(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &HighlightRing::lookChanged, this, [this] { update(); });
}

void HighlightRing::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Q_EMIT lookChanged();
}

void HighlightRing::changeLook(double& field, double value)
{
    if (value == field)
        return;
    field = value;
    Q_EMIT lookChanged();
}

void HighlightRing::setRadius(double radius) { changeLook(m_radius, radius); }
void HighlightRing::setLineWidth(double width) { changeLook(m_lineWidth, width); }
void HighlightRing::setGlowRadius(double radius) { changeLook(m_glowRadius, radius); }
void HighlightRing::setGlowOpacity(double opacity) { changeLook(m_glowOpacity, opacity); }

double HighlightRing::reach() const
{
    // Three deviations of the blur past the line's outer edge.
    return 1.5 * m_glowRadius + m_lineWidth / 2;
}

void HighlightRing::paint(QPainter* painter)
{
    const double inset = reach();
    // At that reach a 100 wide item holds an 80 wide ring, and one 20 wide or less draws nothing.
    const QRectF ring = QRectF(0, 0, width(), height()).adjusted(inset, inset, -inset, -inset);
    if (ring.isEmpty())
        return;
    QPainterPath path;
    path.addRoundedRect(ring, m_radius, m_radius);
    painter->setRenderHint(QPainter::Antialiasing);
    QColor glow = m_color;
    // Scales the colour's own alpha: 0.5 at a glow opacity of 0.7 gives 0.35.
    glow.setAlphaF(float(m_color.alphaF() * m_glowOpacity));
    m_glow.paintRoundedRectOutline(*painter, ring, m_radius, m_lineWidth, glow, m_glowRadius / 2);
    QPen pen(m_color, m_lineWidth);
    pen.setMiterLimit(10);
    painter->strokePath(path, pen);
}

} // namespace velkin
