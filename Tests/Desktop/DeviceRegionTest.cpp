#include "Desktop/DeviceRegion.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

QRegion region(std::initializer_list<QRect> rects)
{
    QRegion joined;
    for (const QRect& rect : rects)
        joined += rect;
    return joined;
}

TEST(DeviceRegionTest, GrowsEachRectangleOutwardToWholeDevicePixels)
{
    const struct {
        const char* name;
        qreal ratio;
        QRegion logical;
        QRegion device;
    } cases[] = {
        { "scale 1", 1, region({ QRect(3, 4, 5, 6) }), region({ QRect(3, 4, 5, 6) }) },
        { "scale 2", 2, region({ QRect(3, 4, 5, 6), QRect(0, 20, 2, 2) }),
            region({ QRect(6, 8, 10, 12), QRect(0, 40, 4, 4) }) },
        { "nothing", 2, QRegion(), QRegion() },
        // Edges at half a device pixel take that pixel.
        { "one point at 1.5", 1.5, region({ QRect(1, 1, 1, 1) }), region({ QRect(1, 1, 2, 2) }) },
        // A rounded corner's bands, one above the other: the edge they share
        // lies inside a device pixel, which both take, so no row is left
        // between them.
        { "bands at 1.5", 1.5, region({ QRect(2, 0, 3, 1), QRect(0, 1, 5, 1) }),
            region({ QRect(3, 0, 5, 2), QRect(0, 1, 8, 2) }) },
        { "bands at 1.25", 1.25, region({ QRect(1, 1, 2, 1), QRect(0, 2, 4, 1) }),
            region({ QRect(1, 1, 3, 2), QRect(0, 2, 5, 2) }) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeviceRegion::of(c.logical, c.ratio), c.device) << c.name;
}

} // namespace
} // namespace velkin
