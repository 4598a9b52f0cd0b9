/*
 * Builds the silhouette as one path of four closed figures: the body, the neck and a mirrored pair
 * of fillets.
 */
#include "Core/HomeLayout/HomeOutline.h"

#include "Core/HomeLayout/HomeLayout.h"

namespace velkin::HomeOutline {

ShapePath path(const QRectF& rect, double neckWidth, double neckHeight)
{
    const double top = rect.top() + neckHeight;
    const double neckLeft = rect.center().x() - neckWidth / 2;
    const double neckRight = neckLeft + neckWidth;
    const double fillet = HomeLayout::earRadius;

    ShapePath outline;
    outline.addRoundedRect(QRectF(rect.left(), top, rect.width(), rect.height() - neckHeight), HomeLayout::cornerRadius);

    outline.moveTo({ neckLeft, rect.top() });
    outline.lineTo({ neckRight, rect.top() });
    // This extra point lies over the body's top edge, so an even-odd fill would leave the strip
    // out.
    outline.lineTo({ neckRight, top + 1 });
    outline.lineTo({ neckLeft, top + 1 });
    outline.close();

    outline.moveTo({ neckLeft, top - fillet });
    outline.lineTo({ neckLeft, top });
    outline.lineTo({ neckLeft - fillet, top });
    // With its control point on the corner, the curve bows in towards the corner.
    outline.quadTo({ neckLeft, top }, { neckLeft, top - fillet });
    outline.close();

    // Drawn the opposite way round to the left fillet. It meets the neck and body only along
    // edges, so no winding cancels out.
    outline.moveTo({ neckRight, top - fillet });
    outline.lineTo({ neckRight, top });
    outline.lineTo({ neckRight + fillet, top });
    outline.quadTo({ neckRight, top }, { neckRight, top - fillet });
    outline.close();
    return outline;
}

} // namespace velkin::HomeOutline
