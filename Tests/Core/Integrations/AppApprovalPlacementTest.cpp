#include "Core/Integrations/AppApprovalPlacement.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using AppApprovalPlacement::Display;

TEST(AppApprovalPlacementTest, ThePanelHangsBelowRightOfThePointerInsideTheVisibleFrameUnderIt)
{
    // Two side-by-side displays; each visible frame leaves a 25-point bar at the top.
    const QList<Display> displays {
        { QRectF(0, 0, 1440, 900), QRectF(0, 0, 1440, 875) },
        { QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1055) },
    };
    const QSizeF size(368, 200);
    struct Case {
        const char* name;
        QPointF pointer;
        QList<Display> displays;
        QPointF origin;
    };
    const QList<Case> cases {
        { "inside", { 500, 600 }, displays, { 516, 384 } },
        { "second display", { 2000, 600 }, displays, { 2016, 384 } },
        { "pushed left at the right edge", { 1400, 600 }, displays, { 1072, 384 } },
        { "pushed up at the bottom", { 500, 100 }, displays, { 516, 0 } },
        { "pushed down below the top bar", { 500, 899 }, displays, { 516, 675 } },
        // The right edge belongs to the next display.
        { "on the shared edge", { 1440, 600 }, displays, { 1456, 384 } },
        { "off every display", { -50, 600 }, displays, { 0, 384 } },
        { "no display", { 500, 600 }, {}, { 0, 0 } },
        { "larger than the visible frame", { 100, 100 }, { { QRectF(0, 0, 300, 150), QRectF(0, 0, 300, 150) } },
            { -68, -50 } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppApprovalPlacement::origin(size, c.pointer, c.displays), c.origin) << c.name;
}

} // namespace
} // namespace velkin
