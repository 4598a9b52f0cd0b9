/*
 * Checks the arithmetic that moves points and rectangles between screenshot pixels (y down),
 * global screen points (y up) and points local to one display's overlay (y down). A capture pairs
 * a pixel size with a global frame, and pixels are scaled by frame size over pixel size. The last
 * two tests add the virtual desktop, whose y runs down and is flipped against the primary screen.
 * The tests share only constant data, so their order does not matter.
 */
#include "Core/Coordinates/CoordinateMapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using velkin::DisplayCapture;
namespace CoordinateMapper = velkin::CoordinateMapper;

namespace {

// The frame is in global coordinates, so its y is the lowest edge on screen and y plus height the
// top one, although QRectF calls that sum bottom().
DisplayCapture capture(quint32 id, QSizeF pixels, QRectF frame, bool cursor = false)
{
    return { .displayID = id, .isCursorScreen = cursor, .screenshotPixelSize = pixels, .displayFrame = frame };
}

// A 1280 x 800 screenshot of a 1440 x 900 display above and to the right of
// the main one (global y is up, so a display below has a negative origin).
const DisplayCapture upperRight = capture(2, { 1280, 800 }, { 1440, -900, 1440, 900 });

} // namespace

TEST(CoordinateMapperTest, TheScreenIndexChoosesTheCapture)
{
    const auto first = capture(1, { 100, 100 }, { 0, 0, 100, 100 });
    const auto cursor = capture(2, { 100, 100 }, { 100, 0, 100, 100 }, true);
    const QList<DisplayCapture> both { first, cursor };
    // Index 1 picks the first capture even while the cursor is on the second. When the index
    // matches nothing (0, -1, 3 or none), the capture with the cursor wins, then the first in the
    // list; an empty list gives no capture.
    struct Case {
        std::optional<int> index;
        QList<DisplayCapture> captures;
        std::optional<quint32> chosen;
    };
    const Case cases[] = {
        { 1, both, 1 },
        { 2, both, 2 },
        { 0, both, 2 },
        { -1, both, 2 },
        { 3, both, 2 },
        { std::nullopt, both, 2 },
        { std::nullopt, { first, capture(3, { 1, 1 }, { 0, 0, 1, 1 }) }, 1 },
        { 1, {}, std::nullopt },
    };
    for (const auto& c : cases) {
        const auto chosen = CoordinateMapper::targetCapture(c.index, c.captures);
        EXPECT_EQ(chosen ? std::optional(chosen->displayID) : std::nullopt, c.chosen)
            << "index " << c.index.value_or(-99);
    }
}

TEST(CoordinateMapperTest, PixelsMapToScreenPointsAndBackOnEveryDisplay)
{
    // Different scales and origins on both sides of the main display.
    const auto main = capture(1, { 1512, 982 }, { 0, 0, 1512, 982 });
    const auto leftBelow = capture(3, { 1280, 720 }, { -1920, -200, 1920, 1080 }); // 1.5 points per pixel
    struct Case {
        DisplayCapture capture;
        int x;
        int y;
        QPointF global;
        QPointF local;
    };
    // Pixel (640, 200) at 1440 / 1280 = 1.125 points per pixel is (720, 225) from the top left
    // corner. Globally that is 1440 + 720 = 2160 across and 225 below the top edge at -900 + 900 =
    // 0.
    const Case cases[] = {
        { upperRight, 0, 0, { 1440, 0 }, { 0, 0 } },
        { upperRight, 1280, 800, { 2880, -900 }, { 1440, 900 } },
        { upperRight, 640, 200, { 2160, -225 }, { 720, 225 } },
        { main, 100, 100, { 100, 882 }, { 100, 100 } },
        { leftBelow, 640, 360, { -960, 340 }, { 960, 540 } },
        { leftBelow, 1, 719, { -1918.5, -198.5 }, { 1.5, 1078.5 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "display " << c.capture.displayID << " pixel " << c.x << "," << c.y);
        const QPointF global = CoordinateMapper::globalPoint(c.x, c.y, c.capture);
        EXPECT_EQ(global, c.global);
        EXPECT_EQ(CoordinateMapper::overlayLocalPoint(c.x, c.y, c.capture), c.local);
        EXPECT_EQ(CoordinateMapper::overlayLocalPoint(global, c.capture.displayFrame), c.local);
        EXPECT_EQ(CoordinateMapper::screenshotPoint(global, c.capture), QPointF(c.x, c.y));
    }
}

TEST(CoordinateMapperTest, PixelsOutsideTheScreenshotAreClampedOnTheWayOutButNotBack)
{
    EXPECT_EQ(CoordinateMapper::globalPoint(2000, -50, upperRight), QPointF(2880, 0));
    EXPECT_EQ(CoordinateMapper::overlayLocalPoint(-10, 5000, upperRight), QPointF(0, 900));
    // A global point off the display gives pixels outside the screenshot.
    EXPECT_EQ(CoordinateMapper::screenshotPoint(QPointF(1440 - 9, 9), upperRight), QPointF(-8, -8));
}

TEST(CoordinateMapperTest, RectanglesAreCutToTheInsetDisplayOrBecomeASmallSquareInside)
{
    struct Case {
        const char* name;
        int x, y, w, h;
        QRectF expected;
    };
    // The allowed area leaves out 4 points on each side: 4 to 1436 across, 4 to 896 down. A
    // rectangle starting at 1350 is therefore cut to 86 wide. If nothing is left, a 24 point
    // square is pushed inside, to 1436 - 24 = 1412 at the right or 896 - 24 = 872 at the bottom. A
    // negative size runs back from its corner, so x 300 with width -200 covers pixels 100 to 300.
    const Case cases[] = {
        { "inside, scaled", 100, 100, 200, 100, { 112.5, 112.5, 225, 112.5 } },
        { "past the right edge", 1200, 100, 200, 100, { 1350, 112.5, 86, 112.5 } },
        { "wholly right of the screenshot", 5000, 100, 50, 50, { 1412, 112.5, 24, 24 } },
        { "wholly left of it", -500, 300, 100, 100, { 4, 337.5, 24, 24 } },
        { "wholly below it", 100, 900, 10, 10, { 112.5, 872, 24, 24 } },
        { "no width", 100, 100, 0, 100, { 112.5, 112.5, 24, 24 } },
        { "negative size", 300, 300, -200, -100, { 112.5, 225, 225, 112.5 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(CoordinateMapper::overlayLocalRect(c.x, c.y, c.w, c.h, upperRight), c.expected) << c.name;
}

TEST(CoordinateMapperTest, DegenerateCapturesAreNotUsable)
{
    // NaN compares false with every number, so a check for sizes of zero or below would let it
    // through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(CoordinateMapper::isUsable(upperRight));
    EXPECT_FALSE(CoordinateMapper::isUsable(capture(1, { 0, 800 }, { 0, 0, 1440, 900 })));
    EXPECT_FALSE(CoordinateMapper::isUsable(capture(1, { 1280, 800 }, { 0, 0, 1440, 0 })));
    EXPECT_FALSE(CoordinateMapper::isUsable(capture(1, { nan, 800 }, { 0, 0, 1440, 900 })));
    EXPECT_FALSE(CoordinateMapper::isUsable(capture(1, { 1280, 800 }, { infinity, 0, 1440, 900 })));
    EXPECT_FALSE(CoordinateMapper::isUsable(capture(1, { -1280, 800 }, { 0, 0, 1440, 900 })));
}

TEST(CoordinateMapperTest, TheVirtualDesktopMapsOntoGlobalAndBackOntoTheOverlay)
{
    // The primary screen at the top left, a second one to its right and 200
    // points lower.
    const QRectF primary(0, 0, 1440, 900);
    const QRectF second(1440, 200, 1920, 1080);
    EXPECT_EQ(CoordinateMapper::globalFromDesktop(primary, primary), QRectF(0, 0, 1440, 900));
    // A rectangle flips by its lower edge: 200 + 1080 = 1280 lies 380 below the primary screen's
    // 900.
    const QRectF secondGlobal = CoordinateMapper::globalFromDesktop(second, primary);
    EXPECT_EQ(secondGlobal, QRectF(1440, -380, 1920, 1080));

    const QPointF pointer(1500, 250);
    const QPointF global = CoordinateMapper::globalFromDesktop(pointer, primary);
    EXPECT_EQ(global, QPointF(1500, 650));
    // The second screen's top is at global -380 + 1080 = 700, so a pointer at 650 is 50 below it,
    // just as 250 - 200 on the desktop.
    EXPECT_EQ(CoordinateMapper::overlayLocalPoint(global, secondGlobal), QPointF(60, 50));
}

TEST(CoordinateMapperTest, GlobalPointsStartAtThePrimaryScreenWhereverItSits)
{
    // The primary screen on the right of a 1280 x 1024 screen that sits 124
    // points higher.
    const QRectF left(0, 0, 1280, 1024);
    const QRectF primary(1280, 124, 1440, 900);
    EXPECT_EQ(CoordinateMapper::globalFromDesktop(primary, primary), QRectF(0, 0, 1440, 900));
    EXPECT_EQ(CoordinateMapper::globalFromDesktop(left, primary), QRectF(-1280, 0, 1280, 1024));
    EXPECT_EQ(CoordinateMapper::globalFromDesktop(QPointF(1290, 1014), primary), QPointF(10, 10));

    // The way back must undo both overloads: a rectangle flips by its lower edge, a point by its
    // own y.
    for (const QRectF& frame : { left, primary, QRectF(2720, 500, 800, 600) }) {
        EXPECT_EQ(CoordinateMapper::desktopFromGlobal(CoordinateMapper::globalFromDesktop(frame, primary), primary),
            frame);
        EXPECT_EQ(
            CoordinateMapper::desktopFromGlobal(CoordinateMapper::globalFromDesktop(frame.center(), primary), primary),
            frame.center());
    }
}
