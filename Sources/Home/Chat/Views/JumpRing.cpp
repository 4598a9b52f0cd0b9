/*
 * Draws an arc whose length and opacity both follow the progress from startedAt to now. The item
 * runs no timer: its owner moves now forward, and each change asks for a repaint.
 */
#include "Home/Chat/Views/JumpRing.h"

#include "Core/HomeLayout/ChatOrnaments.h"

#include <QPainter>

namespace velkin {

namespace {

constexpr double line = 2;

} // namespace

JumpRing::JumpRing(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void JumpRing::setStartedAt(const QDateTime& startedAt)
{
    if (m_startedAt == startedAt)
        return;
    m_startedAt = startedAt;
    update();
    Q_EMIT startedAtChanged();
}

void JumpRing::setNow(const QDateTime& now)
{
    if (m_now == now)
        return;
    m_now = now;
    update();
    Q_EMIT nowChanged();
}

QDateTime JumpRing::ends() const
{
    // The sweep's length is in seconds and addMSecs takes milliseconds. Without a valid start the
    // end is invalid too.
    return m_startedAt.isValid() ? m_startedAt.addMSecs(qint64(ChatOrnaments::jumpRingSweep * 1000)) : QDateTime();
}

void JumpRing::paint(QPainter* painter)
{
    const auto progress = ChatOrnaments::jumpRingProgress(
        m_startedAt.isValid() ? std::optional(m_startedAt) : std::nullopt, m_now);
    if (!progress)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(1 - *progress);
    painter->setPen(QPen(Qt::white, line, Qt::SolidLine, Qt::FlatCap));
    // Qt's angles run counter-clockwise from three o'clock in sixteenths of
    // a degree: start at twelve and go the other way.
    const QRectF ring = boundingRect().adjusted(line / 2, line / 2, -line / 2, -line / 2);
    // The rectangle is drawn in by half the line's width to keep the stroke inside the item. At
    // progress 0.25 the span is -1440, a quarter turn clockwise.
    painter->drawArc(ring, 90 * 16, -qRound(*progress * 360 * 16));
}

} // namespace velkin
