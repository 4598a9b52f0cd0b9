/*
 * Paints grey pictures of displays, has strokes composited onto them, then decodes the result and
 * checks the colour of single pixels. The pixels to check are worked out by hand from points, so
 * they hold only for the sizes and frames given beside them. Captures that nothing can be drawn
 * on, or that have nothing to draw, are compared whole with what went in.
 */
#include "Capture/StrokeCompositor.h"

#include "Capture/JpegEncoding.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// The frame is in points and carries the display's place on the desktop, while the picture is in
// pixels, so the two may differ in scale. Display 1 is the one marked as the cursor's screen.
DisplayCapture grey(quint32 displayID, QSize pixels, QRectF frame)
{
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(QColor(128, 128, 128));
    return {
        .displayID = displayID,
        .image = { .jpegData = JpegEncoding::encode(picture, 0.8), .label = QStringLiteral("screen %1").arg(displayID) },
        .isCursorScreen = displayID == 1,
        .screenshotPixelSize = QSizeF(pixels),
        .displayFrame = frame,
    };
}

bool isOrange(QRgb pixel)
{
    // Ranges rather than one exact value, because JPEG shifts colours a little, above all next to
    // an edge.
    return qRed(pixel) > 220 && qGreen(pixel) > 90 && qGreen(pixel) < 155 && qBlue(pixel) < 70;
}

bool isGrey(QRgb pixel)
{
    return std::abs(qRed(pixel) - 128) < 8 && std::abs(qGreen(pixel) - 128) < 8 && std::abs(qBlue(pixel) - 128) < 8;
}

TEST(StrokeCompositorTest, DrawsEachDisplaysStrokesScaledIntoItsOwnPicture)
{
    // A 1512 x 982 point display captured at 1280 x 831 pixels, and a second one.
    const QList<DisplayCapture> captures {
        grey(1, { 1280, 831 }, { 0, 0, 1512, 982 }),
        grey(2, { 720, 1280 }, { 1512, -938, 1080, 1920 }),
    };
    const QList<UserStroke> strokes {
        { .displayID = 1, .points = { { 740, 491 }, { 756, 491 }, { 772, 491 } } },
        { .displayID = 1, .points = { { 100, 100 } } }, // one point: not drawn
        { .displayID = 7, .points = { { 10, 10 }, { 50, 50 } } }, // no such capture
    };

    const QList<DisplayCapture> result = StrokeCompositor().composite(strokes, captures);
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result[1], captures[1]) << "another display's strokes leave it alone";

    // With the old JPEG bytes put back, one comparison covers all the other fields.
    DisplayCapture unchangedApartFromPicture = result[0];
    unchangedApartFromPicture.image.jpegData = captures[0].image.jpegData;
    EXPECT_EQ(unchangedApartFromPicture, captures[0]);
    const QImage picture = QImage::fromData(result[0].image.jpegData, "JPEG");
    ASSERT_EQ(picture.size(), QSize(1280, 831));
    // (756, 491) points lands 640 pixels from the left and 415.5 from the top.
    EXPECT_TRUE(isOrange(picture.pixel(640, 415)));
    // The first point's 740 lands at 740 * 1280 / 1512 = 626.5, just left of this pixel.
    EXPECT_TRUE(isOrange(picture.pixel(628, 416))) << "the line runs from the first point";
    EXPECT_TRUE(isGrey(picture.pixel(640, 425))) << "6 pixels wide";
    // (100, 100) points would land near pixel (85, 85).
    EXPECT_TRUE(isGrey(picture.pixel(85, 85))) << "the one-point stroke";
}

TEST(StrokeCompositorTest, CapturesWithNothingToDrawOrNothingToDrawOnPassAsTheyCame)
{
    const QList<UserStroke> strokes { { .displayID = 1, .points = { { 10, 10 }, { 200, 200 } } } };
    DisplayCapture broken = grey(1, { 640, 400 }, { 0, 0, 1280, 800 });
    broken.image.jpegData = "not a picture";
    // A frame without a size gives no scale from points to pixels.
    DisplayCapture noFrame = grey(1, { 640, 400 }, { 0, 0, 0, 0 });
    const DisplayCapture onePointOnly = grey(1, { 640, 400 }, { 0, 0, 1280, 800 });

    for (const DisplayCapture& capture : { broken, noFrame })
        EXPECT_EQ(StrokeCompositor().composite(strokes, { capture }), QList<DisplayCapture> { capture });
    // One point makes no line, and the second stroke has no points at all.
    EXPECT_EQ(StrokeCompositor().composite({ { .displayID = 1, .points = { { 10, 10 } } }, { .displayID = 1 } }, { onePointOnly }),
        QList<DisplayCapture> { onePointOnly });
    EXPECT_EQ(StrokeCompositor().composite(strokes, {}), QList<DisplayCapture> {});
}

} // namespace
} // namespace velkin
