/*
 * Paints a chip's background in one of two ways that share the outline from ChipShape and the
 * vertical gradient from peach(). The two-line chip fades gradient and edge in over a solid
 * placeholder; the other draws both at full strength and adds a gloss line. A property change
 * emits changed, which the constructor ties to update(), so the next paint reads the new values.
 */
#include "Onboarding/Tour/Views/TourChip.h"

#include "Core/Tour/TourInk.h"
#include "Onboarding/Tour/Views/ChipShape.h"
#include "SharedUI/Capsule.h"
#include "SharedUI/Colors.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace velkin {

namespace {

constexpr double twoLineRadius = 20;

// Both stops get the same alpha, so the gradient fades evenly over its height. The opacity has to
// lie in 0 to 1, which is why paint clamps the warmth first.
QLinearGradient peach(const QRectF& rect, double opacity)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    QColor top = Colors::fromHexOrBlue(TourInk::chipTop);
    QColor bottom = Colors::fromHexOrBlue(TourInk::chipBottom);
    top.setAlphaF(float(opacity));
    bottom.setAlphaF(float(opacity));
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    return fill;
}

} // namespace

TourChip::TourChip(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &TourChip::changed, this, [this] { update(); });
}

void TourChip::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // The edge is stroked on the outline: half a point of room all round.
    const QRectF rect = boundingRect().adjusted(0.5, 0.5, -0.5, -0.5);
    QColor edge = Colors::fromHexOrBlue(TourInk::chipEdge);
    if (m_twoLine) {
        const double warmth = std::clamp(m_warmth, 0.0, 1.0);
        const QPainterPath shape = ChipShape::path(rect, notch(), twoLineRadius);
        // The placeholder stays opaque beneath: at warmth 0.25 the peach covers it by a quarter,
        // and at 0 it shows alone, without an edge.
        painter->fillPath(shape, Colors::fromHexOrBlue(TourInk::chipPlaceholder));
        painter->fillPath(shape, peach(rect, warmth));
        edge.setAlphaF(float(warmth));
        painter->strokePath(shape, QPen(edge, 1));
        return;
    }
    const QPainterPath shape = ChipShape::path(rect, notch());
    painter->fillPath(shape, peach(rect, 1));
    painter->strokePath(shape, QPen(edge, 1));
    // The gloss follows the body, not the notch, and fades out halfway down.
    const QRectF gloss = rect.adjusted(3, notch() + 3, -3, -3);
    QLinearGradient fade(gloss.topLeft(), QPointF(gloss.left(), gloss.center().y()));
    fade.setColorAt(0, QColor::fromRgbF(1, 1, 1, 0.7f));
    fade.setColorAt(1, QColor::fromRgbF(1, 1, 1, 0));
    painter->strokePath(Capsule::path(gloss), QPen(QBrush(fade), 1));
}

} // namespace velkin
