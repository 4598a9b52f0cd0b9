/*
 * Draws the badge in a fixed space 22 points across that is scaled to the item, so the coordinates
 * in paint and hand do not depend on the item's size. The owner sets givenAt and now, which decide
 * the pop's scale at each paint. Painting goes from back to front: shadow, disc, sheen, rim, hand
 * and cuff.
 */
#include "Home/Chat/Views/ThumbsUpBadge.h"

#include "Core/HomeLayout/ChatOrnaments.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velkin {

namespace {

// The disc is drawn 22 points across; the hand within it.
constexpr double disc = 22;

// Thumb and fingers overlap, so they are united into one outline; as separate shapes the pen would
// draw seams across the hand.
QPainterPath hand()
{
    QPainterPath fingers;
    fingers.addRoundedRect(QRectF(8.2, 10, 7.6, 6.6), 1.6, 1.6);
    QPainterPath thumb;
    thumb.moveTo(8.4, 10.6);
    thumb.lineTo(10.2, 6.4);
    thumb.quadTo(10.8, 5.2, 11.7, 5.8);
    thumb.quadTo(12.4, 6.4, 12, 7.6);
    thumb.lineTo(11.4, 10.6);
    thumb.closeSubpath();
    return fingers.united(thumb);
}

} // namespace

ThumbsUpBadge::ThumbsUpBadge(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ThumbsUpBadge::setGivenAt(const QDateTime& givenAt)
{
    if (m_givenAt == givenAt)
        return;
    m_givenAt = givenAt;
    update();
    Q_EMIT givenAtChanged();
}

void ThumbsUpBadge::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    m_now = now;
    update();
    Q_EMIT nowChanged();
}

QDateTime ThumbsUpBadge::settles() const
{
    return m_givenAt.isValid() ? ChatOrnaments::thumbsUpSettles(m_givenAt) : QDateTime();
}

double ThumbsUpBadge::margin()
{
    return 3;
}

void ThumbsUpBadge::paint(QPainter* painter)
{
    if (!m_givenAt.isValid())
        return;
    const auto scale = ChatOrnaments::thumbsUpScale(m_givenAt, m_now);
    if (!scale)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The disc's centre is the fixed point, so the pop grows from the middle. An item 28 points
    // wide, 22 plus a margin of 3 on both sides, draws at its own size when the scale is 1; one of
    // 56 doubles it.
    painter->translate(width() / 2, height() / 2);
    painter->scale(*scale * width() / (disc + 2 * margin()), *scale * height() / (disc + 2 * margin()));
    painter->translate(-disc / 2, -disc / 2);

    const QRectF bounds(0, 0, disc, disc);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0, 0, 0, 40));
    // This larger ellipse ends 2 points below the disc, within the margin at a scale of 1.
    painter->drawEllipse(bounds.translated(0, 1).adjusted(-1, -1, 1, 1));
    painter->setBrush(QColor(0, 0, 0, 36));
    painter->drawEllipse(bounds.translated(0, 1));
    painter->setBrush(QColor(255, 255, 255, 46));
    painter->drawEllipse(bounds);
    QLinearGradient sheen(bounds.topLeft(), QPointF(0, disc / 2));
    sheen.setColorAt(0, QColor(255, 255, 255, 89));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    painter->setBrush(sheen);
    painter->drawEllipse(bounds);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(QColor(255, 255, 255, 89), 0.5));
    // Drawn in by half the pen's width, so the rim's outer side meets the disc's edge.
    painter->drawEllipse(bounds.adjusted(0.25, 0.25, -0.25, -0.25));

    painter->setPen(QPen(QColor(0xB8, 0x7A, 0x12), 0.6));
    painter->setBrush(QColor(0xFF, 0xC8, 0x3D));
    painter->drawPath(hand());
    painter->setBrush(QColor(0x2F, 0x6F, 0xD8));
    painter->drawRoundedRect(QRectF(5.6, 10.2, 2.4, 6.6), 0.6, 0.6);
}

} // namespace velkin
