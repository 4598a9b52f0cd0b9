/*
 * Paints a cross from two diagonal strokes with round ends, measured from the item's top-left
 * corner.
 */
#include "Onboarding/Permissions/Views/CloseGlyph.h"

#include "Core/Permissions/PanelControls.h"
#include "Onboarding/Permissions/Views/PanelPainting.h"

#include <QPainter>

namespace velkin {

CloseGlyph::CloseGlyph(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void CloseGlyph::paint(QPainter* painter)
{
    using namespace PanelControls;
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(PanelPainting::ink(PanelInk::close), closeStroke, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter->setPen(pen);
    // Both ends keep the same inset: a box of 12 with an inset of 2 runs from 2 to 10. The item's
    // size is not consulted, so it should match closeBox.
    const double near = closeInset;
    const double far = closeBox - closeInset;
    painter->drawLine(QPointF(near, near), QPointF(far, far));
    painter->drawLine(QPointF(far, near), QPointF(near, far));
}

} // namespace velkin
