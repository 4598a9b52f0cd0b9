#include "Core/Wozzles/WozzleDockLayout.h"

#include <QLineF>

#include <algorithm>

namespace velkin {

double WozzleDockLayout::columnCentreX() const
{
    return right() - columnInset;
}

bool WozzleDockLayout::showsPill() const
{
    return faceCount > 1;
}

QPointF WozzleDockLayout::pillCentre() const
{
    return { columnCentreX(), top() - pillCentreFromTop };
}

QPointF WozzleDockLayout::faceCentre(int index) const
{
    // Without a pill above it, a lone face sits higher.
    const double first = showsPill() ? firstFaceCentreFromTop : loneFaceCentreFromTop;
    return { columnCentreX(), top() - first - index * faceSpacing };
}

QRectF WozzleDockLayout::columnFrame() const
{
    constexpr double pillGap = 6;
    const double halfPill = pillSize.height() / 2;
    const double upper = top() - pillCentreFromTop + halfPill + pillGap;
    const double lower = isCollapsed || faceCount == 0 ? top() - pillCentreFromTop - halfPill - pillGap
                                                       : faceCentre(faceCount - 1).y() - faceSize / 2 - glowMargin;
    const double width = faceSize + 2 * glowMargin;
    return { columnCentreX() - width / 2, lower, width, upper - lower };
}

QRectF WozzleDockLayout::cardFrame(int face, double height) const
{
    const double cardTop = faceCentre(face).y() + faceSize / 2;
    const double lower = std::max(cardTop - height, bottom() + screenMargin);
    return { columnFrame().x() - cardWidth, lower, cardWidth, height };
}

std::optional<WozzleDockLayout::Hit> WozzleDockLayout::hit(const QPointF& point) const
{
    constexpr double reach = 4;
    if (showsPill()) {
        const QPointF centre = pillCentre();
        const double left = centre.x() - pillSize.width() / 2 - reach;
        const double lower = centre.y() - pillSize.height() / 2 - reach;
        const double width = pillSize.width() + 2 * reach;
        const double height = pillSize.height() + 2 * reach;
        // Left and lower edges count as inside, right and upper edges not.
        if (point.x() >= left && point.x() < left + width && point.y() >= lower && point.y() < lower + height)
            return Pill {};
    }
    if (!isCollapsed) {
        for (int index = 0; index < faceCount; ++index) {
            if (QLineF(point, faceCentre(index)).length() <= faceSize / 2 + reach)
                return Face { index };
        }
    }
    return std::nullopt;
}

} // namespace velkin
