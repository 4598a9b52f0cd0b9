#include "Core/Wozzles/WozzleBlink.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

const QUuid zeros = QUuid::fromRfc4122(QByteArray(16, '\0'));
const QUuid ones = QUuid::fromRfc4122(QByteArray(16, '\xFF'));

TEST(WozzleBlinkTest, ThePeriodComesFromTheIdentifiersBytes)
{
    EXPECT_DOUBLE_EQ(WozzleBlink::period(zeros), 4.0);
    // 16 × 255 = 4080, 4080 mod 3001 = 1079.
    EXPECT_DOUBLE_EQ(WozzleBlink::period(ones), 5.079);
    QByteArray bytes(16, '\0');
    bytes[0] = char(200);
    bytes[1] = char(100);
    EXPECT_DOUBLE_EQ(WozzleBlink::period(QUuid::fromRfc4122(bytes)), 4.3);
}

TEST(WozzleBlinkTest, EyesShutForTheLastMomentOfEachPeriod)
{
    const struct {
        double time;
        bool closed;
    } cases[] = { { 0, false }, { 3.87, false }, { 3.88, true }, { 3.99, true }, { 4.0, false }, { 7.9, true }, { -1, false } };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleBlink::isClosed(c.time, zeros), c.closed) << c.time;
}

TEST(WozzleBlinkTest, NextEdgeMovesPastATimeOnAnEdge)
{
    const struct {
        double time;
        double edge;
    } cases[] = { { 0, 3.88 }, { 3.88, 4.0 }, { 3.9, 4.0 }, { 4.0, 7.88 }, { 3.999999999, 4.0 }, { 10, 11.88 } };
    for (const auto& c : cases)
        EXPECT_NEAR(WozzleBlink::nextEdge(c.time, zeros), c.edge, 1e-9) << c.time;
}

// At times of whole milliseconds late on the time line, where rounding puts
// some of them a hair before an edge (the period 5.4 s ends on the first of
// them), the eyes keep their state until the next edge and have turned a
// millisecond past it.
TEST(WozzleBlinkTest, TheEyesTurnAtTheNextEdgeAndNotBefore)
{
    const double start = 763'030'800; // 2025-03-07 09:00 UTC
    const QUuid fivePointFour = QUuid::fromRfc4122(QByteArray(7, char(200)) + QByteArray(9, '\0'));
    ASSERT_DOUBLE_EQ(WozzleBlink::period(fivePointFour), 5.4);
    for (const QUuid& seed : { zeros, ones, fivePointFour }) {
        for (int ms = 0; ms < 12'000; ++ms) {
            const double time = start + ms / 1000.0;
            const double edge = WozzleBlink::nextEdge(time, seed);
            ASSERT_GE(edge, time) << ms;
            ASSERT_LT(edge - time, WozzleBlink::period(seed)) << ms;
            const bool closed = WozzleBlink::isClosed(time, seed);
            if (edge - 1e-4 > time) {
                EXPECT_EQ(WozzleBlink::isClosed(edge - 1e-4, seed), closed) << ms;
            }
            EXPECT_NE(WozzleBlink::isClosed(edge + 0.001, seed), closed) << ms;
        }
    }
}

} // namespace
} // namespace velkin
