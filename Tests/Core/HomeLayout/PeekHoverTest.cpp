#include "Core/HomeLayout/PeekHover.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Change = PeekHover::Change;
using Kind = PeekHover::Phase::Kind;

QDateTime at(double seconds)
{
    return QDateTime(QDate(2025, 3, 7), QTime(9, 0), QTimeZone::utc()).addMSecs(qint64(seconds * 1000));
}

TEST(PeekHoverTest, OpensOnlyAfterTheDwell)
{
    PeekHover hover;
    EXPECT_FALSE(hover.needsTicks());
    hover.pointerEntered(at(0));
    EXPECT_TRUE(hover.needsTicks());
    EXPECT_EQ(hover.tick(at(0.1)), std::nullopt);
    // A second entry keeps the first entry's time.
    hover.pointerEntered(at(0.12));
    EXPECT_EQ(hover.tick(at(0.15)), Change::Open);
    EXPECT_EQ(hover.phase().kind, Kind::Open);
    EXPECT_FALSE(hover.needsTicks());
    EXPECT_EQ(hover.tick(at(10)), std::nullopt);
}

TEST(PeekHoverTest, AShortHoverNeverOpens)
{
    PeekHover hover;
    hover.pointerEntered(at(0));
    hover.pointerLeft(at(0.1));
    EXPECT_EQ(hover.phase().kind, Kind::Idle);
    EXPECT_FALSE(hover.needsTicks());
    EXPECT_EQ(hover.tick(at(0.2)), std::nullopt);
    EXPECT_EQ(hover.tick(at(5)), std::nullopt);
}

TEST(PeekHoverTest, ClosesOnlyAfterTheGrace)
{
    PeekHover hover;
    hover.pointerEntered(at(0));
    ASSERT_EQ(hover.tick(at(0.2)), Change::Open);

    hover.pointerLeft(at(5));
    hover.pointerLeft(at(5.2));
    EXPECT_EQ(hover.tick(at(5.25)), std::nullopt);
    EXPECT_EQ(hover.tick(at(5.3)), Change::Close);
    EXPECT_EQ(hover.phase(), PeekHover::Phase {});
}

TEST(PeekHoverTest, ComingBackWithinTheGraceKeepsItOpen)
{
    PeekHover hover;
    hover.pointerEntered(at(0));
    ASSERT_EQ(hover.tick(at(0.2)), Change::Open);
    hover.pointerLeft(at(5));
    hover.pointerEntered(at(5.2));
    EXPECT_EQ(hover.phase().kind, Kind::Open);
    for (const double time : { 5.3, 5.5, 9.0 })
        EXPECT_EQ(hover.tick(at(time)), std::nullopt) << time;
}

TEST(PeekHoverTest, ResetGoesIdleWithoutAnAnswer)
{
    PeekHover hover;
    hover.pointerEntered(at(0));
    hover.reset();
    EXPECT_EQ(hover, PeekHover());
    EXPECT_EQ(hover.tick(at(1)), std::nullopt);
}

} // namespace
} // namespace velkin
