#include "Core/Computer/ComputerAction.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(ComputerActionTest, ScrollDirectionsAndButtonsReadOnlyTheirExactWords)
{
    EXPECT_EQ(scrollDirectionFromString(u"up"), ScrollDirection::Up);
    EXPECT_EQ(scrollDirectionFromString(u"Up"), std::nullopt);
    EXPECT_EQ(scrollDirectionFromString(u" up"), std::nullopt);
    for (const ScrollDirection direction : allScrollDirections)
        EXPECT_EQ(scrollDirectionFromString(toString(direction)), direction);
    EXPECT_EQ(mouseButtonFromString(u"right"), MouseButton::Right);
    EXPECT_EQ(mouseButtonFromString(u"middle"), std::nullopt);
}
