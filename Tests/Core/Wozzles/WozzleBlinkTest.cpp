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
    } cases[] = { { 0, 3.88 }, { 3.88, 4.0 }, { 3.9, 4.0 }, { 4.0, 7.88 }, { 3.999999999, 7.88 }, { 10, 11.88 } };
    for (const auto& c : cases)
        EXPECT_NEAR(WozzleBlink::nextEdge(c.time, zeros), c.edge, 1e-9) << c.time;
}

} // namespace
} // namespace velkin
