#include "Core/Motion/PlayTriangle.h"

namespace velkin::PlayTriangle {

ShapePath path(const QRectF& rect, double cornerRadius)
{
    const QPointF bottomLeft = rect.bottomLeft();
    const QPointF tip(rect.right(), rect.center().y());
    const QPointF topLeft = rect.topLeft();
    ShapePath outline;
    outline.moveTo({ rect.left(), rect.center().y() });
    outline.arcTo(bottomLeft, tip, cornerRadius);
    outline.arcTo(tip, topLeft, cornerRadius);
    outline.arcTo(topLeft, bottomLeft, cornerRadius);
    outline.close();
    return outline;
}

} // namespace velkin::PlayTriangle
