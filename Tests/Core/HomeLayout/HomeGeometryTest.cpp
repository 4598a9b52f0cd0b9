#include "Core/HomeLayout/HomeGeometry.h"
#include "Core/HomeLayout/HomeLayout.h"

#include "GeometryPrinters.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(HomeGeometryTest, HangsTheBodyFromTheTopOfTheScreen)
{
    const struct {
        const char* name;
        QRectF screen;
        QRectF visible;
        double inset;
        std::optional<QSizeF> preferred;
        double neck;
        QSizeF body;
        QRectF window;
    } cases[] = {
        { "notched screen", QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 944), 38, std::nullopt, 38, QSizeF(1254, 711),
            QRectF(129, 233, 1254, 749) },
        // The screen limits come last, so the body is narrower than the minimum.
        { "small screen", QRectF(0, 0, 1024, 768), QRectF(0, 0, 1024, 743), 0, std::nullopt, 25, QSizeF(1008, 711),
            QRectF(8, 32, 1008, 736) },
        { "hidden menu bar", QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080), 0, std::nullopt, 24,
            QSizeF(1254, 711), QRectF(333, 345, 1254, 735) },
        { "notch taller than the menu bar", QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 958), 38, std::nullopt, 38,
            QSizeF(1254, 711), QRectF(129, 233, 1254, 749) },
        { "below the minimum", QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1055), 0, QSizeF(900, 500), 25,
            QSizeF(1040, 630), QRectF(440, 425, 1040, 655) },
        { "second screen to the right", QRectF(1512, 100, 1920, 1080), QRectF(1512, 100, 1920, 1055), 0,
            QSizeF(1300, 800), 25, QSizeF(1300, 800), QRectF(1822, 355, 1300, 825) },
        // Without a top panel the neck takes the fallback height out of the
        // visible frame, which the body shares with it: a 1920 x 1080
        // monitor at scale 2, beside a larger one.
        { "short screen without a top panel", QRectF(1920, 0, 960, 540), QRectF(1920, 0, 960, 540), 0, std::nullopt,
            24, QSizeF(944, 500), QRectF(1928, 16, 944, 524) },
        { "notch taller than a short screen's menu bar", QRectF(0, 0, 1024, 640), QRectF(0, 0, 1024, 616), 38,
            std::nullopt, 38, QSizeF(1008, 586), QRectF(8, 16, 1008, 624) },
        { "taller preferred size on a short screen", QRectF(0, 0, 1280, 800), QRectF(0, 0, 1280, 800), 0,
            QSizeF(1200, 900), 24, QSizeF(1200, 760), QRectF(40, 16, 1200, 784) },
    };
    for (const auto& c : cases) {
        const HomeGeometry geometry(c.screen, c.visible, c.inset, 185, c.preferred);
        EXPECT_EQ(geometry.neckHeight(), c.neck) << c.name;
        EXPECT_EQ(geometry.bodySize(), c.body) << c.name;
        EXPECT_EQ(geometry.windowFrame(), c.window) << c.name;
        EXPECT_EQ(geometry.neckSize(), QSizeF(185, c.neck)) << c.name;
        // The window hangs from the screen's top and ends inside the
        // visible frame, its margins above the bottom.
        EXPECT_GE(geometry.windowFrame().y(), c.visible.y() + 2 * HomeLayout::screenMargin) << c.name;
    }
}

TEST(HomeGeometryTest, CardsHangUnderTheNotchAndCoverTheNeck)
{
    const HomeGeometry geometry(QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 944), 38, 185, std::nullopt);
    EXPECT_EQ(geometry.noticeFrame(true), QRectF(606, 812, 300, 170));
    EXPECT_EQ(geometry.noticeFrame(false), QRectF(606, 860, 300, 122));
    EXPECT_EQ(geometry.helloFrame(), QRectF(586, 700, 340, 282));
}

TEST(HomeGeometryTest, BodyRectanglesTurnIntoScreenRectanglesBelowTheNeck)
{
    const HomeGeometry geometry(QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 944), 38, 185, std::nullopt);
    // The body's top-left corner sits under the neck at (129, 944) with y up.
    EXPECT_EQ(geometry.screenRect(QRectF(0, 0, 10, 10)), QRectF(129, 934, 10, 10));
    EXPECT_EQ(geometry.screenRect(QRectF(13, 131, 269, 61)), QRectF(142, 752, 269, 61));
}

TEST(HomeGeometryTest, WithKeepsTheScreenAndNeck)
{
    const HomeGeometry geometry(QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 944), 38, 185, std::nullopt);
    const HomeGeometry resized = geometry.with(QSizeF(1100, 700));
    EXPECT_EQ(resized, HomeGeometry(QRectF(0, 0, 1512, 982), QRectF(0, 0, 1512, 944), 38, 185, QSizeF(1100, 700)));
    EXPECT_EQ(resized.windowFrame(), QRectF(206, 244, 1100, 738));
    EXPECT_EQ(resized.with(std::nullopt), geometry);
}

} // namespace
} // namespace velkin
