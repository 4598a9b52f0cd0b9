/*
 * Lays out pages of given sizes in one column for a view width, then scrolls a view over it. The
 * constructor settles the page rectangles and the total height; clampedOffset limits a scroll
 * position, and visible turns the result into a range of page indexes.
 */
#include "Core/HomeLayout/PageColumn.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

const QSizeF letter(612, 792);

TEST(PageColumnTest, PagesFitTheWidthOneUnderTheOtherWithAMarginRoundEach)
{
    // A width of 316 less 8 on either side leaves 300, so the letter page becomes 792 * 300 / 612,
    // about 388.2, tall.
    const PageColumn column({ letter, QSizeF(300, 150) }, 316);
    ASSERT_EQ(column.pages().size(), 2);
    EXPECT_EQ(column.pages()[0], QRectF(8, 8, 300, 792 * 300.0 / 612));
    EXPECT_EQ(column.pages()[1], QRectF(8, column.pages()[0].bottom() + 8, 300, 150));
    EXPECT_DOUBLE_EQ(column.height(), column.pages()[1].bottom() + 8);
}

TEST(PageColumnTest, APageWithoutAreaOrAViewTooNarrowTakesNoRoom)
{
    const PageColumn broken({ letter, QSizeF(0, 500), letter }, 316);
    EXPECT_TRUE(broken.pages()[1].isEmpty());
    EXPECT_DOUBLE_EQ(broken.pages()[2].top(), broken.pages()[0].bottom() + 8);

    const PageColumn narrow({ letter }, 12);
    EXPECT_TRUE(narrow.pages()[0].isEmpty());
    // An empty page adds neither height nor a gap, which leaves just the top margin.
    EXPECT_DOUBLE_EQ(narrow.height(), 8);
}

TEST(PageColumnTest, TheOffsetStaysInsideTheColumnAndPicksThePagesInView)
{
    // Three pages 100 tall: 8-108, 116-216, 224-324; the column ends at 332.
    const PageColumn column({ QSizeF(100, 100), QSizeF(100, 100), QSizeF(100, 100) }, 116);
    // The visible range is half-open: at 110 the view spans 110-210, past page 0 and short of page
    // 2, hence { 1, 2 }. The largest offset is 332 - 100 = 232.
    const struct {
        double offset;
        double clamped;
        std::pair<qsizetype, qsizetype> visible;
    } cases[] = {
        { -50, 0, { 0, 1 } },
        { 0, 0, { 0, 1 } },
        { 100, 100, { 0, 2 } },
        { 110, 110, { 1, 2 } },
        { 150, 150, { 1, 3 } },
        { 5000, 232, { 2, 3 } },
    };
    for (const auto& c : cases) {
        const double offset = column.clampedOffset(c.offset, 100);
        EXPECT_DOUBLE_EQ(offset, c.clamped) << c.offset;
        EXPECT_EQ(column.visible(offset, 100), c.visible) << c.offset;
    }
    // A column shorter than the view does not scroll.
    EXPECT_DOUBLE_EQ(PageColumn({ QSizeF(100, 10) }, 116).clampedOffset(40, 100), 0);
}

} // namespace
} // namespace velkin
