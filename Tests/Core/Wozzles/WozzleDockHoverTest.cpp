#include "Core/Wozzles/WozzleDockHover.h"

#include "WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

QDateTime at(qint64 msecs)
{
    return fixture::chatStart().addMSecs(msecs);
}

TEST(WozzleDockHoverTest, ACardLingersForAMomentAfterThePointerLeaves)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    WozzleDockHover hover;
    hover.update(std::nullopt, false, at(0));
    EXPECT_EQ(hover, WozzleDockHover());
    hover.update(a, false, at(0));
    EXPECT_EQ(hover, (WozzleDockHover { a, std::nullopt }));
    hover.update(b, false, at(10));
    EXPECT_EQ(hover.shownID, b);

    hover.update(std::nullopt, false, at(1000));
    EXPECT_EQ(hover, (WozzleDockHover { b, at(1000) }));
    hover.update(std::nullopt, false, at(1290));
    EXPECT_EQ(hover.shownID, b);
    hover.update(std::nullopt, false, at(1300));
    EXPECT_EQ(hover, WozzleDockHover());
}

TEST(WozzleDockHoverTest, ComingBackOntoTheCardForgetsTheLeaving)
{
    const QUuid a = QUuid::createUuid();
    WozzleDockHover hover;
    hover.update(a, false, at(0));
    hover.update(std::nullopt, false, at(1000));
    hover.update(std::nullopt, true, at(1200));
    EXPECT_EQ(hover, (WozzleDockHover { a, std::nullopt }));
    hover.update(std::nullopt, false, at(1400));
    hover.update(std::nullopt, false, at(1650));
    EXPECT_EQ(hover.shownID, a);
    hover.close();
    EXPECT_EQ(hover, WozzleDockHover());
}

} // namespace
} // namespace velkin
