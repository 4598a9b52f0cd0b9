#include "Overlay/SpinnerItem.h"

#include "Core/Overlay/BuddyGlyphRules.h"
#include "Core/Support/ReferenceDate.h"
#include "SharedUI/OutlineGlow.h"

#include <QConicalGradient>
#include <QPainter>
#include <QTransform>

namespace velkin {

namespace {

constexpr double diameter = 14;
constexpr double lineWidth = 2.5;
// The ring is open from 0.15 to 0.85 of the way round.
constexpr double arcStart = 0.15;
constexpr double arcEnd = 0.85;

} // namespace

SpinnerItem::SpinnerItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setImplicitSize(diameter + 2 * BuddyGlyphRules::glyphGlowRadius, diameter + 2 * BuddyGlyphRules::glyphGlowRadius);
}

void SpinnerItem::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    Q_EMIT colorChanged();
    update();
}

void SpinnerItem::setTime(const QDateTime& time)
{
    if (m_time == time)
        return;
    m_time = time;
    Q_EMIT timeChanged();
    update();
}

// How far the spinner has turned at its time, in degrees.
double SpinnerItem::turned() const
{
    return BuddyGlyphRules::spinnerDegrees(m_time.isValid() ? ReferenceDate::seconds(m_time) : 0);
}

// The arc before it is turned.
QPainterPath SpinnerItem::arc() const
{
    const QPointF centre(width() / 2, height() / 2);
    const QRectF circle(centre.x() - diameter / 2, centre.y() - diameter / 2, diameter, diameter);
    // Fractions of the way round run clockwise from three o'clock; Qt's
    // angles turn the other way, hence the signs.
    QPainterPath arc;
    arc.arcMoveTo(circle, -arcStart * 360);
    arc.arcTo(circle, -arcStart * 360, -(arcEnd - arcStart) * 360);
    return arc;
}

QList<QPainterPath> SpinnerItem::solidAreas() const
{
    QPainterPathStroker stroker;
    stroker.setWidth(lineWidth);
    stroker.setCapStyle(Qt::RoundCap);
    const QPointF centre(width() / 2, height() / 2);
    const QTransform turn = QTransform::fromTranslate(centre.x(), centre.y()).rotate(turned()).translate(-centre.x(), -centre.y());
    return { turn.map(stroker.createStroke(arc())) };
}

void SpinnerItem::paint(QPainter* painter)
{
    const QPointF centre(width() / 2, height() / 2);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(centre);
    painter->rotate(turned());
    painter->translate(-centre);

    const QPainterPath arc = this->arc();

    QColor glow = m_color;
    glow.setAlphaF(float(BuddyGlyphRules::glyphGlowOpacity));
    OutlineGlow::paint(*painter, arc, glow, BuddyGlyphRules::glyphGlowRadius, lineWidth);

    QColor clear = m_color;
    clear.setAlpha(0);
    QConicalGradient gradient(centre, 0);
    gradient.setColorAt(0, m_color);
    gradient.setColorAt(1, clear);
    // Clear at the tail, full at the head: brightening clockwise, which is
    // the conical gradient (counter-clockwise) read backwards.
    QPen pen(QBrush(gradient), lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->strokePath(arc, pen);
}

} // namespace velkin
