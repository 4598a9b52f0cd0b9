#include "Core/HomeLayout/BubbleOutline.h"

#include "Core/HomeLayout/HomeLayout.h"

namespace velkin::BubbleOutline {

ShapePath path(const QRectF& rect, Tail tail)
{
    ShapePath path;
    path.addRoundedRect(rect, HomeLayout::bubbleRadius);
    if (tail == Tail::None)
        return path;
    // The right tail is the left one mirrored about the bubble's sides: x
    // counts inwards from the tail's side.
    const bool left = tail == Tail::Left;
    const double side = left ? rect.left() : rect.right();
    const double inwards = left ? 1 : -1;
    const double bottom = rect.bottom();
    const auto at = [&](double x, double y) { return QPointF(side + inwards * x, bottom + y); };
    // Mirroring turns the figure round: the left tail is traced backwards so
    // that both run the rounded rectangle's way and fill together with it
    // under the non-zero rule, with no hole where they overlap the corner.
    if (left) {
        path.moveTo(at(16, -1));
        path.quadTo(at(6, 1), at(-5, 2));
        path.quadTo(at(4, -1), at(6, -12));
    } else {
        path.moveTo(at(6, -12));
        path.quadTo(at(4, -1), at(-5, 2));
        path.quadTo(at(6, 1), at(16, -1));
    }
    path.close();
    return path;
}

} // namespace velkin::BubbleOutline
