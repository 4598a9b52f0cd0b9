#include "Home/Chat/Views/BubbleShape.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A tail curls out of the bottom corner on its side and overlaps the
// rounded corner there: the overlap is bubble too, on either side.
TEST(BubbleShapeTest, TheTailAndTheCornerItOverlapsFillAsOneArea)
{
    const double overhang = BubbleShape::overhang();
    const QSizeF bubble(120, 40);
    for (const auto tail : { BubbleShape::Tail::Left, BubbleShape::Tail::Right }) {
        BubbleShape shape;
        shape.setSize(bubble + QSizeF(2 * overhang, overhang));
        shape.setTail(tail);
        shape.setTopColor(Qt::white);
        QImage image(shape.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            shape.paint(&painter);
        }
        // Points in from the bubble's bottom corner on the tail's side, up
        // and in, where the corner's curve and the tail both lie.
        const bool left = tail == BubbleShape::Tail::Left;
        const double side = left ? overhang : overhang + bubble.width();
        const double inwards = left ? 1 : -1;
        const auto at = [&](double x, double y) {
            return image.pixelColor(QPointF(side + inwards * x, bubble.height() + y).toPoint());
        };
        for (const QPointF point : { QPointF(4, -4), QPointF(6, -3), QPointF(8, -2), QPointF(10, -5) })
            EXPECT_EQ(at(point.x(), point.y()).alpha(), 255) << int(tail) << " at " << point.x() << "," << point.y();
        // Beside the tail, outside the corner, nothing is drawn.
        EXPECT_EQ(at(-4, -10).alpha(), 0) << int(tail);
    }
}

} // namespace
} // namespace velkin
