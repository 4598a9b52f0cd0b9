/*
 * Draws the permission panel's small controls: the button's capsule, the progress dashes, the
 * close cross and the check circle. Each constructor turns on antialiasing through one helper, and
 * each paint method works from the item's size or from fixed measurements, with colours read from
 * the palette's hex strings. The capsule, gradient and inside-stroke helpers are shared by the
 * button and the dashes. Only the button has state of its own, its look; the other drawings depend
 * on nothing but geometry and constants.
 */
#include "Onboarding/Permissions/Views/PanelControlDrawings.h"

#include "Core/Permissions/PanelControls.h"
#include "Core/Permissions/PanelCopy.h"
#include "Core/Permissions/PanelInk.h"
#include "SharedUI/Colors.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace velkin {

namespace {

// Half the shorter side as radius makes the short ends full half circles: a 40 by 12 rectangle
// gets a radius of 6. It works for upright rectangles too.
QPainterPath capsule(const QRectF& rect)
{
    const double radius = std::min(rect.width(), rect.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QColor ink(QStringView hex) { return Colors::fromHexOrBlue(hex); }

QColor white(double opacity)
{
    QColor colour(Qt::white);
    colour.setAlphaF(float(opacity));
    return colour;
}

// The stop count is a template parameter, so palettes with different numbers of stops share this
// code. Positions run from 0 at the top edge to 1 at the bottom.
template <std::size_t N>
QLinearGradient gradient(const QRectF& rect, const std::array<PanelInk::Stop, N>& stops)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    for (const PanelInk::Stop& stop : stops)
        fill.setColorAt(stop.position, ink(stop.hex));
    return fill;
}

// A line of `width` lying wholly inside the capsule's edge.
void strokeInside(QPainter& painter, const QRectF& rect, double width, const QBrush& brush)
{
    QPen pen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double half = width / 2;
    painter.drawPath(capsule(rect.adjusted(half, half, -half, -half)));
}

void prepare(QQuickPaintedItem& item) { item.setAntialiasing(true); }

} // namespace

PanelButtonFill::PanelButtonFill(QQuickItem* parent) : QQuickPaintedItem(parent) { prepare(*this); }

void PanelButtonFill::setLook(int look)
{
    // An unchanged look returns early, so QML gets no needless repaint or signal.
    if (look == m_look)
        return;
    m_look = look;
    update();
    Q_EMIT lookChanged();
}

void PanelButtonFill::paint(QPainter* painter)
{
    using namespace PanelControls;
    const QRectF frame = boundingRect();
    painter->setRenderHint(QPainter::Antialiasing);
    // A value outside the three looks matches no case and is painted as glossy.
    switch (ButtonLook(m_look)) {
    case ButtonLook::Disabled:
        painter->fillPath(capsule(frame), gradient(frame, PanelInk::disabled));
        return;
    case ButtonLook::Mint:
        painter->fillPath(capsule(frame), gradient(frame, PanelInk::mint));
        strokeInside(*painter, frame, mintBorder, ink(PanelInk::mintBorder));
        return;
    case ButtonLook::Glossy:
        break;
    }
    painter->fillPath(capsule(frame), gradient(frame, PanelInk::glossy));
    const QRectF sheen = frame.adjusted(glossHighlightInset, glossHighlightInset, -glossHighlightInset,
        -glossHighlightInset);
    // The gradient stops at the sheen's middle, and its clear end colour carries on below, so only
    // the upper half shines.
    QLinearGradient highlight(sheen.topLeft(), QPointF(sheen.left(), sheen.center().y()));
    highlight.setColorAt(0, white(glossHighlightOpacity));
    highlight.setColorAt(1, white(0));
    // Growing the rectangle by half the line width cancels the inset strokeInside makes, which
    // leaves the highlight centred on the sheen's edge.
    strokeInside(*painter, sheen.adjusted(-glossHighlightWidth / 2, -glossHighlightWidth / 2,
                               glossHighlightWidth / 2, glossHighlightWidth / 2),
        glossHighlightWidth, highlight);
    strokeInside(*painter, frame, glossInnerBorder, ink(PanelInk::glossyInner));
    // Drawn after the inner border because both begin at the same edge and this one must end up on
    // top.
    strokeInside(*painter, frame, glossOuterBorder, ink(PanelInk::glossyOuter));
}

ProgressDashes::ProgressDashes(QQuickItem* parent) : QQuickPaintedItem(parent) { prepare(*this); }

void ProgressDashes::paint(QPainter* painter)
{
    using namespace PanelControls;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF frame = boundingRect();
    // The row is centred by dashesWidth, which therefore has to equal all dashes plus the gaps
    // between them: three dashes of 20 with gaps of 4 make 68.
    const double left = frame.center().x() - dashesWidth / 2;
    const double top = frame.center().y() - dashSize.height() / 2;
    for (int index = 0; index < dashCount; ++index) {
        const QRectF dash(QPointF(left + index * (dashSize.width() + dashSpacing), top), dashSize);
        painter->fillPath(capsule(dash), gradient(dash, PanelInk::dash));
        const QRectF inset = dash.adjusted(dashHighlightInset, dashHighlightInset, -dashHighlightInset,
            -dashHighlightInset);
        painter->setPen(QPen(white(dashHighlightOpacity), dashHighlightWidth));
        painter->setBrush(Qt::NoBrush);
        // Unlike strokeInside, this line straddles its path, so half of its width falls outside
        // the inset.
        painter->drawPath(capsule(inset));
        strokeInside(*painter, dash, dashBorder, ink(PanelInk::dashOutline));
    }
}

CloseGlyph::CloseGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) { prepare(*this); }

void CloseGlyph::paint(QPainter* painter)
{
    using namespace PanelControls;
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(ink(PanelInk::close), closeStroke, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->setPen(pen);
    // The cross is placed from the item's top left corner and not centred, so the item should
    // measure closeBox on each side.
    const double near = closeInset;
    const double far = closeBox - closeInset;
    painter->drawLine(QPointF(near, near), QPointF(far, far));
    painter->drawLine(QPointF(far, near), QPointF(near, far));
}

CheckCircle::CheckCircle(QQuickItem* parent) : QQuickPaintedItem(parent) { prepare(*this); }

void CheckCircle::paint(QPainter* painter)
{
    using namespace PanelControls;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - checkBox) / 2, (height() - checkBox) / 2, checkBox, checkBox);
    painter->setPen(Qt::NoPen);
    painter->setBrush(ink(PanelInk::check));
    painter->drawEllipse(circle);
    // A heavy check mark about the size of a 7-point glyph.
    const QPointF centre = circle.center();
    // The mark's points are given for a glyph of 7 and scaled from the circle's centre. A glyph
    // size of 14 gives a unit of 2, so the mark spans 10.6 across and its line is 3 wide.
    const double unit = checkGlyphSize / 7;
    QPainterPath mark;
    mark.moveTo(centre + QPointF(-2.6, 0.1) * unit);
    mark.lineTo(centre + QPointF(-0.8, 1.9) * unit);
    mark.lineTo(centre + QPointF(2.7, -1.9) * unit);
    painter->setPen(QPen(Qt::white, 1.5 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(mark);
}

} // namespace velkin
