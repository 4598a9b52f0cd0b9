/*
 * Implements the colour lookup and the inside stroke that the panel's drawings share.
 */
#include "Onboarding/Permissions/Views/PanelPainting.h"

#include "SharedUI/Capsule.h"
#include "SharedUI/Colors.h"

#include <QPainter>

namespace velkin::PanelPainting {

QColor ink(QStringView hex) { return Colors::fromHexOrBlue(hex); }

void strokeInside(QPainter& painter, const QRectF& rect, double width, const QBrush& brush)
{
    painter.setPen(QPen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A pen straddles its path, so the path itself has to lie within the edge.
    painter.drawPath(Capsule::inside(rect, width));
}

} // namespace velkin::PanelPainting
