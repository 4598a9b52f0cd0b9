/*
 * Paints an image over a whole frame, clipped to rounded corners.
 */
#include "SharedUI/AspectFill.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace velkin::AspectFill {

void draw(QPainter& painter, const QImage& image, const QRectF& frame, double radius)
{
    QPainterPath shape;
    shape.addRoundedRect(frame, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(shape);
    // Expanding makes the image cover the frame: 200 x 100 in a 50 x 50 frame becomes 100 x 50,
    // losing 25 at either side.
    const QSizeF size = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatioByExpanding);
    painter.drawImage(QRectF(frame.center() - QPointF(size.width(), size.height()) / 2, size), image);
    painter.restore();
}

} // namespace velkin::AspectFill
