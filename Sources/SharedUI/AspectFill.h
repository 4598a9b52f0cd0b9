#pragma once

class QImage;
class QPainter;
class QRectF;

namespace velkin::AspectFill {

// Draws the image scaled to fill the frame with its shape kept, centred and
// cut to the frame's rounded corners; the painter is left as it was.
void draw(QPainter& painter, const QImage& image, const QRectF& frame, double radius);

} // namespace velkin::AspectFill
