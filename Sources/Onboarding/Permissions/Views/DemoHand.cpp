#include "Onboarding/Permissions/Views/DemoHand.h"

#include "Core/Permissions/PanelCurves.h"
#include "Core/Permissions/SettingsWindow.h"

#include <QPainter>
#include <QPainterPath>

namespace velkin {

namespace {

// A closed hand, as a grabbing pointer draws it: four curled fingers over a
// palm with the thumb folded in, about 18 points square, centred on the origin.
QPainterPath closedHand()
{
    QPainterPath hand;
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(-7, -3, 14, 11), 4, 4);
    for (int finger = 0; finger < 4; ++finger)
        hand.addRoundedRect(QRectF(-7 + finger * 3.5, -7, 3.5, 7), 1.75, 1.75);
    hand.addRoundedRect(QRectF(-9, -2, 5, 5), 2.5, 2.5);
    return hand.simplified();
}

} // namespace

DemoHand::DemoHand(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void DemoHand::setShownAt(const QDateTime& at)
{
    if (at == m_shownAt)
        return;
    m_shownAt = at;
    update();
    Q_EMIT shownAtChanged();
}

void DemoHand::setNow(const QDateTime& now)
{
    if (now == m_now)
        return;
    m_now = now;
    update();
    Q_EMIT nowChanged();
}

QPointF DemoHand::centre() const
{
    const double age = m_shownAt.isValid() && m_now.isValid() ? m_shownAt.msecsTo(m_now) / 1000.0 : 0;
    return DragTileLayout::demoHandCentre(PanelCurves::demoHand(age));
}

void DemoHand::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(centre());
    painter->setPen(QPen(Qt::black, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::white);
    painter->drawPath(closedHand());
}

} // namespace velkin
