/*
 * Draws the interview character in the fixed coordinates of its box, moved in by the margin. One
 * item paints either the hands or the head, so the card can stack the two at different depths
 * around the pill. The head is layered back to front: glow, back hair, face, fringe, eyes, mouth.
 * Blink and mouth matter to the head alone.
 */
#include "Onboarding/Tour/Views/InterviewMascot.h"

#include "Core/Tour/InterviewInk.h"
#include "SharedUI/Capsule.h"
#include "SharedUI/Colors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velkin {

namespace {

// The control points at x = -8 and 174 lie outside the box, but the curve only bends towards them
// and passes short of both.
QPainterPath hairBack()
{
    QPainterPath path(QPointF(6, 128));
    path.cubicTo(QPointF(-8, 64), QPointF(20, 7), QPointF(82, 7));
    path.cubicTo(QPointF(144, 7), QPointF(174, 62), QPointF(160, 124));
    path.lineTo(150, 134);
    path.lineTo(16, 136);
    path.closeSubpath();
    return path;
}

// The two quadratic curves are the lower edge, parted at (104.5, 29); the two cubic ones return
// over the top to the starting point.
QPainterPath fringe()
{
    QPainterPath path(QPointF(14, 118));
    path.quadTo(QPointF(52, 62), QPointF(104.5, 29));
    path.quadTo(QPointF(132, 44), QPointF(156, 76));
    path.cubicTo(QPointF(160, 34), QPointF(130, 9), QPointF(82, 9));
    path.cubicTo(QPointF(30, 9), QPointF(2, 56), QPointF(14, 118));
    path.closeSubpath();
    return path;
}

// Rim, mint iris ring, white, the pupil up and to the right, a catch-light;
// squashed towards its middle line as it closes.
void paintEye(QPainter& painter, const QRectF& box, double closed)
{
    painter.save();
    painter.translate(box.center());
    // The floor keeps a shut eye visible as a thin line: a 65 point eye is 32.5 high when half
    // closed and 5.2 when shut.
    painter.scale(1, std::max(1 - closed, 0.08));
    painter.translate(-box.center());
    painter.setPen(Qt::NoPen);
    const auto ellipse = [&](const QRectF& rect, const QColor& color) {
        painter.setBrush(color);
        painter.drawEllipse(rect);
    };
    ellipse(box, Colors::fromHexOrBlue(InterviewInk::outline));
    ellipse(box.adjusted(2.5, 2.5, -2.5, -2.5), Colors::fromHexOrBlue(InterviewInk::mint));
    ellipse(box.adjusted(5.5, 5.5, -5.5, -5.5), Qt::white);
    // Moved up by 4 after an inset of 7, the pupil's top lies 3 points inside the box, over the
    // white and into the mint ring.
    ellipse(box.adjusted(7, 7, -7, -7).translated(2, -4), Colors::fromHexOrBlue(InterviewInk::outline));
    ellipse(QRectF(box.center().x() + 8 - 6, box.center().y() - 16 - 6, 12, 12), Qt::white);
    painter.restore();
}

void paintMouth(QPainter& painter, const QPointF& centre, int shape)
{
    const QColor color = Colors::fromHexOrBlue(InterviewInk::mouth);
    if (shape == 0) {
        const QRectF r(centre.x() - 9, centre.y() - 5.5, 18, 11);
        QPainterPath open(r.topLeft());
        open.lineTo(r.topRight());
        // The curve gets half way to its control point, which lies a full height below the box, so
        // the open mouth just touches the bottom.
        open.quadTo(QPointF(r.center().x(), 2 * r.bottom() - r.top()), r.topLeft());
        open.closeSubpath();
        painter.fillPath(open, color);
    } else if (shape == 1) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(QRectF(centre.x() - 6, centre.y() - 3.5, 12, 7));
    } else {
        const QRectF r(centre.x() - 6.5, centre.y() - 2, 13, 4);
        QPainterPath smile(r.topLeft());
        // With the control point on the bottom edge, the smile dips only 2 of the box's 4 points.
        smile.quadTo(QPointF(r.center().x(), r.bottom()), r.topRight());
        painter.strokePath(smile, QPen(color, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    }
}

void paintHand(QPainter& painter, const QPointF& centre)
{
    const QRectF box(centre.x() - 14, centre.y() - 11.5, 28, 23);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    painter.fillPath(shape, Colors::fromHexOrBlue(InterviewInk::skin));
    painter.strokePath(shape, QPen(Colors::fromHexOrBlue(InterviewInk::outline), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    QColor finger = Colors::fromHexOrBlue(InterviewInk::outline);
    finger.setAlphaF(0.6f);
    for (const double dx : { -3.5, 3.5 })
        painter.fillPath(Capsule::path(QRectF(centre.x() + dx - 0.75, centre.y() + 5 - 3, 1.5, 6)), finger);
}

} // namespace

InterviewMascot::InterviewMascot(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &InterviewMascot::changed, this, [this] { update(); });
}

void InterviewMascot::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(margin(), margin());
    if (m_hands) {
        paintHand(*painter, { 40.5, 129 });
        paintHand(*painter, { 124.5, 129 });
        return;
    }
    paintHead(*painter);
}

void InterviewMascot::paintHead(QPainter& painter)
{
    QColor glow = Colors::fromHexOrBlue(InterviewInk::glow);
    glow.setAlphaF(0.5f);
    // The glow's rectangle starts outside the box, at (-6, -8), where the item has room only
    // because paint() moved the origin.
    m_glow.paint(painter, QRectF(-6, -8, 176, 150), glow, 16);
    const QPen outline(Colors::fromHexOrBlue(InterviewInk::outline), 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    const QPainterPath hair = hairBack();
    painter.fillPath(hair, Colors::fromHexOrBlue(InterviewInk::hair));
    painter.strokePath(hair, outline);
    QPainterPath face;
    face.addEllipse(QRectF(22, 24, 130, 122));
    painter.fillPath(face, Colors::fromHexOrBlue(InterviewInk::skin));
    painter.strokePath(face, outline);
    const QPainterPath front = fringe();
    painter.fillPath(front, Colors::fromHexOrBlue(InterviewInk::hair));
    // The fringe has sharp tips, where the mitred joins of the other outlines would stick out as
    // spikes.
    QPen roundOutline = outline;
    roundOutline.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(front, roundOutline);
    // The eyes come after the fringe so that they lie over the hair; the second is 5 points wider
    // and 2 taller.
    paintEye(painter, QRectF(52 - 25, 85 - 32.5, 50, 65), m_blink);
    paintEye(painter, QRectF(119.5 - 27.5, 81.5 - 33.5, 55, 67), m_blink);
    paintMouth(painter, { 83.5, 121 }, m_mouth);
}

} // namespace velkin
