#include "Core/Attachments/ScreenshotPolicy.h"

#include <gtest/gtest.h>

#include <limits>

namespace ScreenshotPolicy = velkin::ScreenshotPolicy;

TEST(ScreenshotPolicyTest, TheLongerSideIs1280AndTheOtherIsTruncated)
{
    struct Case {
        QSizeF points;
        std::optional<QSize> pixels;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        { { 1512, 982 }, QSize(1280, 831) },
        { { 1080, 1920 }, QSize(720, 1280) },
        { { 1920, 1080 }, QSize(1280, 720) },
        { { 800, 800 }, QSize(1280, 1280) },
        { { 3840, 2160 }, QSize(1280, 720) }, // density does not matter
        { { 640, 480 }, QSize(1280, 960) }, // small screens are enlarged
        { { 0, 0 }, std::nullopt },
        { { 1920, 0 }, std::nullopt },
        { { 0, 1080 }, std::nullopt },
        { { 5000, 1 }, std::nullopt }, // a side of no pixel
        { { nan, 1080 }, std::nullopt },
        { { -1920, 1080 }, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenshotPolicy::pixelSize(c.points), c.pixels) << c.points.width() << "x" << c.points.height();
}

TEST(ScreenshotPolicyTest, TheScreenUnderThePointerComesFirstAndTheOthersKeepTheirOrder)
{
    // Global points, y up: a main screen, one to its right and one above it.
    const QList<QRectF> frames { { 0, 0, 1440, 900 }, { 1440, 0, 1920, 1080 }, { 0, 900, 1440, 900 } };
    EXPECT_EQ(ScreenshotPolicy::cursorFirst(frames, { 2000, 500 }), (QList<qsizetype> { 1, 0, 2 }));
    EXPECT_EQ(ScreenshotPolicy::cursorFirst(frames, { 10, 1000 }), (QList<qsizetype> { 2, 0, 1 }));
    EXPECT_EQ(ScreenshotPolicy::cursorFirst(frames, { -50, -50 }), (QList<qsizetype> { 0, 1, 2 })) << "on no screen";

    // The lower and left edges belong to a screen, the upper and right ones
    // to the next.
    EXPECT_TRUE(ScreenshotPolicy::holdsPointer(frames[1], { 1440, 0 }));
    EXPECT_FALSE(ScreenshotPolicy::holdsPointer(frames[0], { 1440, 0 }));
    EXPECT_FALSE(ScreenshotPolicy::holdsPointer(frames[0], { 100, 900 }));
    EXPECT_TRUE(ScreenshotPolicy::holdsPointer(frames[2], { 100, 900 }));
}

TEST(ScreenshotPolicyTest, LabelsSayWhichScreenItIsAndHowLargeThePictureIs)
{
    EXPECT_EQ(ScreenshotPolicy::label(1, 1, true, { 1280, 831 }),
        QStringLiteral("user's screen (cursor is here) (image dimensions: 1280x831 pixels)"));
    EXPECT_EQ(ScreenshotPolicy::label(1, 1, false, { 1280, 720 }),
        QStringLiteral("user's screen (cursor is here) (image dimensions: 1280x720 pixels)"))
        << "a single screen is the user's screen wherever the pointer is";
    EXPECT_EQ(ScreenshotPolicy::label(1, 2, true, { 1280, 720 }),
        QStringLiteral("screen 1 of 2 — cursor is on this screen (primary focus) (image dimensions: 1280x720 pixels)"));
    EXPECT_EQ(ScreenshotPolicy::label(3, 3, false, { 720, 1280 }),
        QStringLiteral("screen 3 of 3 — secondary screen (image dimensions: 720x1280 pixels)"));
}
