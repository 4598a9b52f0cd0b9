#include "Core/Notch/IntroBarCurve.h"

#include "../HomeLayout/GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(IntroBarCurveTest, TheCompanionPopsInAfterTheBarAndSettles)
{
    struct Case {
        double elapsed;
        QSizeF size;
    };
    for (const Case& c : {
             Case { -1, {} },
             Case { 0.05, {} },
             Case { 0.08, { 7.5, 7.875 } },
             Case { 0.12, { 9.25, 9.7125 } },
             Case { 0.16, { 11, 11.55 } },
             Case { 10, { 11, 11.55 } },
         }) {
        EXPECT_EQ(IntroBarCurve::buddySize(c.elapsed), c.size) << c.elapsed;
    }
}

} // namespace
} // namespace velkin
