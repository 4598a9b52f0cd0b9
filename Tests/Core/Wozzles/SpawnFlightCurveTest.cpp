#include "Core/Wozzles/SpawnFlightCurve.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(SpawnFlightCurveTest, EasesFromThePointerIntoTheDock)
{
    const QPointF from(0, 0);
    const QPointF to(100, 200);
    EXPECT_EQ(SpawnFlightCurve::frame(-1, from, to), (SpawnFlightFrame { from, 24, false }));
    EXPECT_EQ(SpawnFlightCurve::frame(0, from, to), (SpawnFlightFrame { from, 24, false }));
    EXPECT_EQ(SpawnFlightCurve::frame(0.3, from, to), (SpawnFlightFrame { QPointF(50, 100), 15, false }));
    // p = 0.25 gives e = 0.15625.
    EXPECT_EQ(SpawnFlightCurve::frame(0.15, from, to), (SpawnFlightFrame { QPointF(15.625, 31.25), 21.1875, false }));
    EXPECT_EQ(SpawnFlightCurve::frame(0.6, from, to), (SpawnFlightFrame { to, 6, true }));
    EXPECT_EQ(SpawnFlightCurve::frame(5, from, to), (SpawnFlightFrame { to, 6, true }));
}

} // namespace
} // namespace velkin
