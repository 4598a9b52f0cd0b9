#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace velkin {

// The drawings lay each element out as a box centred on a point.
inline QRectF centredBox(const QPointF& centre, const QSizeF& size)
{
    return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}

} // namespace velkin
