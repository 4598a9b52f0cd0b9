#include "Core/HomeLayout/HomeLayout.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(HomeLayoutTest, RowsHaveFramesOnlyWhenWhollyAboveTheBottomBlock)
{
    const struct {
        int index;
        std::optional<QRectF> row;
        std::optional<QRectF> avatar;
    } cases[] = {
        { 0, QRectF(13, 131, 269, 61), QRectF(31, 139.5, 44, 44) },
        { 6, QRectF(13, 497, 269, 61), QRectF(31, 505.5, 44, 44) },
        // 558 + 61 runs past 711 - 116.
        { 7, std::nullopt, std::nullopt },
        { -1, std::nullopt, std::nullopt },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HomeLayout::rowFrame(c.index, 711), c.row) << c.index;
        EXPECT_EQ(HomeLayout::rowAvatarFrame(c.index, 711), c.avatar) << c.index;
    }
}

TEST(HomeLayoutTest, ChatListIsAsTallAsItsRowsUpToTheSpaceAboveTheBottomBlock)
{
    EXPECT_EQ(HomeLayout::chatListFrame(2, 711), QRectF(13, 131, 269, 122));
    EXPECT_EQ(HomeLayout::chatListFrame(10, 711), QRectF(13, 131, 269, 464));
    EXPECT_EQ(HomeLayout::chatListFrame(0, 711), std::nullopt);
    // A body too short for any row still gives an empty list, never a negative one.
    EXPECT_EQ(HomeLayout::chatListFrame(3, 200), QRectF(13, 131, 269, 0));
}

TEST(HomeLayoutTest, EmptyStateMovesDownByHalfOfTheExtraHeightAndUpByWhatItLacks)
{
    EXPECT_EQ(HomeLayout::emptyStateOffset(630), 0);
    EXPECT_EQ(HomeLayout::emptyStateOffset(811), 50);
    // A body shorter than the empty state (home on a 540-point monitor)
    // lifts it to end at the body's bottom.
    EXPECT_EQ(HomeLayout::emptyStateOffset(549), 0);
    EXPECT_EQ(HomeLayout::emptyStateOffset(480), -69);
    EXPECT_EQ(HomeLayout::talkPillFrame(1254, 711), QRectF(662.5, 393.5, 231, 53));
    EXPECT_EQ(HomeLayout::talkPillFrame(1254, 811), QRectF(662.5, 443.5, 231, 53));
}

TEST(HomeLayoutTest, SidePanelTakesItsShareOfTheBodyAndTheSidebarGivesWay)
{
    using Columns = HomeLayout::BodyColumns;
    const struct {
        double width;
        bool panel;
        bool expanded;
        Columns columns;
    } cases[] = {
        { 1254, false, false, Columns { 302, 952, 0 } },
        // 1254 x 0.41 is below the panel's minimum.
        { 1254, true, false, Columns { 0, 737, 517 } },
        { 1400, true, false, Columns { 0, 826, 574 } },
        { 1400, true, true, Columns { 0, 0, 1400 } },
        // Expanding without a panel changes nothing.
        { 1400, false, true, Columns { 302, 1098, 0 } },
    };
    for (const auto& c : cases) {
        const auto columns = HomeLayout::bodyColumns(c.width, c.panel, c.expanded);
        EXPECT_EQ(columns, c.columns) << c.width << " " << c.panel << " " << c.expanded << ": " << columns.sidebar
                                      << " " << columns.page << " " << columns.sidePanel;
    }
}

} // namespace
} // namespace velkin
