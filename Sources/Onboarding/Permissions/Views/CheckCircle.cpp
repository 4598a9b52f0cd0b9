/*
 * Paints a filled circle in the middle of the item and strokes a white check mark over it.
 */
#include "Onboarding/Permissions/Views/CheckCircle.h"

#include "Core/Permissions/PanelControls.h"
#include "Onboarding/Permissions/Views/PanelPainting.h"

#include <QPainter>
#include <QPainterPath>

namespace velkin {

CheckCircle::CheckCircle(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CheckCircle::paint(QPainter* painter)
{
    using namespace PanelControls;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - checkBox) / 2, (height() - checkBox) / 2, checkBox, checkBox);
    // An outline would make the circle larger than checkBox by half the pen's width.
    painter->setPen(Qt::NoPen);
    painter->setBrush(PanelPainting::ink(PanelInk::check));
    painter->drawEllipse(circle);
    // A heavy check mark about the size of a 7-point glyph.
    const QPointF centre = circle.center();
    // The mark's points are laid out for a glyph size of 7 and scaled from there: a size of 14
    // gives a unit of 2 and a stroke 3 wide.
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
