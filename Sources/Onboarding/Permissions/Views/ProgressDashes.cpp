/*
 * Paints the row of progress dashes in the middle of the item, each with a gradient, a pale inner
 * line and an outline. It holds no state, so the picture depends only on the item's size and the
 * constants.
 */
#include "Onboarding/Permissions/Views/ProgressDashes.h"

#include "Core/Permissions/PanelControls.h"
#include "Onboarding/Permissions/Views/PanelPainting.h"
#include "SharedUI/Capsule.h"

#include <QPainter>

namespace velkin {

ProgressDashes::ProgressDashes(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ProgressDashes::paint(QPainter* painter)
{
    using namespace PanelControls;
    using namespace PanelPainting;
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF frame = boundingRect();
    // Centring holds only if dashesWidth equals the dashes plus their gaps.
    const double left = frame.center().x() - dashesWidth / 2;
    const double top = frame.center().y() - dashSize.height() / 2;
    for (int index = 0; index < dashCount; ++index) {
        // With dashes 20 wide and gaps of 4, they start at 0, 24 and 48 from the row's left.
        const QRectF dash(QPointF(left + index * (dashSize.width() + dashSpacing), top), dashSize);
        painter->fillPath(Capsule::path(dash), gradient(dash, PanelInk::dash));
        const QRectF inset = dash.adjusted(dashHighlightInset, dashHighlightInset, -dashHighlightInset,
            -dashHighlightInset);
        painter->setPen(QPen(QColor::fromRgbF(1, 1, 1, float(dashHighlightOpacity)), dashHighlightWidth));
        painter->setBrush(Qt::NoBrush);
        // This line is centred on its path, while the outline below stays inside the dash's edge.
        painter->drawPath(Capsule::path(inset));
        strokeInside(*painter, dash, dashBorder, ink(PanelInk::dashOutline));
    }
}

} // namespace velkin
