/*
 * Paints two parts of the status pill: its glossy capsule, and the grey icon of three dots or four
 * moving bars. The capsule is sized from its item, while the icon has a fixed width about its
 * item's centre. The icon repaints on its change signal, and its bars move with the clock it is
 * given.
 */
#include "Onboarding/Tour/Views/InterviewPill.h"

#include "Core/Tour/InterviewInk.h"
#include "Core/Tour/StatusBars.h"
#include "SharedUI/Capsule.h"
#include "SharedUI/Colors.h"

#include <QLinearGradient>
#include <QPainter>

#include <array>

namespace velkin {

namespace {

constexpr double dotSize = 5;
constexpr double barWidth = 3;
constexpr double iconGap = 3;

} // namespace

InterviewPillGloss::InterviewPillGloss(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void InterviewPillGloss::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF pill = boundingRect().adjusted(ring(), ring(), -ring(), -ring());
    // With half its pen this reaches 3.5 points outside the pill, so ring() must leave at least
    // that much room.
    painter->strokePath(Capsule::path(pill.adjusted(-3, -3, 3, 3)), QPen(Colors::fromHexOrBlue(InterviewInk::pillRing), 1));
    QLinearGradient gloss(pill.topLeft(), pill.bottomLeft());
    for (const InterviewInk::Stop& stop : InterviewInk::pillGloss)
        gloss.setColorAt(stop.position, Colors::fromHexOrBlue(stop.hex));
    painter->fillPath(Capsule::path(pill), gloss);
    const QRectF inner = pill.adjusted(1.5, 1.5, -1.5, -1.5);
    // Runs only to the middle; below it the last colour, fully clear, carries on, so the lower
    // half of the line doesn't show.
    QLinearGradient highlight(inner.topLeft(), QPointF(inner.left(), inner.center().y()));
    highlight.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.9f));
    highlight.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->strokePath(Capsule::path(inner), QPen(QBrush(highlight), 1));
    // Lies 5 to 6.5 points above the bottom and 26 in from each end: a 200 point pill gets a 148
    // point lip.
    const QRectF lip(pill.left() + 26, pill.bottom() - 5 - 1.5, pill.width() - 52, 1.5);
    painter->fillPath(Capsule::path(lip), Colors::fromHexOrBlue(InterviewInk::pillLip));
    painter->strokePath(Capsule::inside(pill, 1), QPen(Colors::fromHexOrBlue(InterviewInk::pillStroke), 1));
}

InterviewStatusIcon::InterviewStatusIcon(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &InterviewStatusIcon::changed, this, [this] { update(); });
}

void InterviewStatusIcon::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre = boundingRect().center();
    const QColor grey = Colors::fromHexOrBlue(InterviewInk::iconGrey);
    painter->setPen(Qt::NoPen);
    painter->setBrush(grey);
    if (!m_bars) {
        // 3 × 5 + 2 × 3 = 21, so the dots start 10.5 left of the centre, 2.5 left of it and 5.5
        // right of it.
        const double row = 3 * dotSize + 2 * iconGap;
        for (int i = 0; i < 3; ++i)
            painter->drawEllipse(QRectF(centre.x() - row / 2 + i * (dotSize + iconGap), centre.y() - dotSize / 2, dotSize, dotSize));
        return;
    }
    const std::array<double, 4> heights = StatusBars::heights(m_clock, m_reduceMotion);
    // 4 × 3 + 3 × 3 = 21, the same width as the dots. Each bar is centred on the row, so it grows
    // up and down alike.
    const double row = 4 * barWidth + 3 * iconGap;
    for (std::size_t i = 0; i < heights.size(); ++i) {
        const QRectF bar(centre.x() - row / 2 + double(i) * (barWidth + iconGap), centre.y() - heights[i] / 2, barWidth,
            heights[i]);
        painter->fillPath(Capsule::path(bar), grey);
    }
}

} // namespace velkin
