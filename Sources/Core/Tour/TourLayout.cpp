/*
 * Computes window frames and the parking point from the frame passed in and the header's fixed
 * sizes and offsets.
 */
#include "Core/Tour/TourLayout.h"

namespace velkin::TourLayout {

QSizeF cardSizeFor(TourStep step)
{
    return step == TourStep::Interview ? wideCardSize : cardSize;
}

QRectF cardFrame(const QRectF& screenFrame, const QSizeF& size)
{
    // On a 1920 by 1080 screen at 0,0 the centre becomes 960,554, so a 500 by 571 card starts at
    // 710,268.5.
    const QPointF centre = screenFrame.center() + QPointF(0, centreDrop);
    return { centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height() };
}

QPointF parkPoint(const QRectF& cardFrame)
{
    return cardFrame.topLeft() + buddyPark;
}

QRectF showMeWindowFrame(const QRectF& screenFrame)
{
    return { screenFrame.center().x() - showMeWindowSize.width() / 2, screenFrame.top(), showMeWindowSize.width(),
        showMeWindowSize.height() };
}

} // namespace velkin::TourLayout
