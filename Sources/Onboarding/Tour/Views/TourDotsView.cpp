/*
 * Draws the row of dots and then the pill over them, with x positions counted from the item's
 * centre. TourDots says where a dot sits and how it looks for a given current step; paint blends
 * the positions of two such layouts. The pill's range is not part of that blend but comes in
 * through its own properties, so whoever sets them has to keep it in time with the dots.
 */
#include "Onboarding/Tour/Views/TourDotsView.h"

#include "Core/Tour/TourDots.h"
#include "Core/Tour/TourInk.h"
#include "SharedUI/Capsule.h"
#include "SharedUI/Colors.h"

#include <QLinearGradient>
#include <QPainter>

namespace velkin {

namespace {
constexpr int stepCount = 7;
constexpr double upcomingDot = 7;
constexpr double visitedDot = 6;
constexpr double ring = 1;
} // namespace

TourDotsView::TourDotsView(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &TourDotsView::changed, this, [this] { update(); });
}

void TourDotsView::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre = boundingRect().center();
    const QColor ringColor = Colors::fromHexOrBlue(TourInk::dotRing);
    for (int i = 0; i < stepCount; ++i) {
        const double to = TourDots::dotCentreX(i, m_current);
        // Without a step before, both ends are equal and the blend has no effect. Otherwise a dot
        // going from -30 to -20 stands at -25 when moved is 0.5.
        const double from = m_before < 0 ? to : TourDots::dotCentreX(i, m_before);
        const QPointF dot(centre.x() + from + (to - from) * m_moved, centre.y());
        // The look follows the new step alone, so a dot changes colour at once while its place
        // still slides.
        switch (TourDots::look(i, m_current)) {
        case TourDots::Look::Upcoming:
            // The painter keeps the ring's pen from a visited dot, which would outline this one
            // too.
            painter->setPen(Qt::NoPen);
            painter->setBrush(Colors::fromHexOrBlue(TourInk::dotUpcoming));
            painter->drawEllipse(dot, upcomingDot / 2, upcomingDot / 2);
            break;
        case TourDots::Look::Visited: {
            painter->setPen(Qt::NoPen);
            painter->setBrush(Colors::fromHexOrBlue(TourInk::dotVisited));
            painter->drawEllipse(dot, visitedDot / 2, visitedDot / 2);
            // A stroke straddles its path: at radius 2.5 the ring covers 2 to 3 and ends flush
            // with the dot's edge.
            const double r = (visitedDot - ring) / 2;
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(ringColor, ring));
            painter->drawEllipse(dot, r, r);
            break;
        }
        case TourDots::Look::Current:
            break;
        }
    }
    const QRectF pill(centre.x() + m_pillLower, centre.y() - TourDots::pillHeight / 2, m_pillUpper - m_pillLower,
        TourDots::pillHeight);
    // The default range of 0 to 0 has no width, so no pill appears until a range is set.
    if (pill.width() <= 0)
        return;
    QLinearGradient fill(pill.topLeft(), pill.bottomLeft());
    fill.setColorAt(0, Colors::fromHexOrBlue(TourInk::dotPillTop));
    fill.setColorAt(1, Colors::fromHexOrBlue(TourInk::dotPillBottom));
    painter->fillPath(Capsule::path(pill), fill);
    painter->strokePath(Capsule::inside(pill, ring), QPen(ringColor, ring));
}

} // namespace velkin
