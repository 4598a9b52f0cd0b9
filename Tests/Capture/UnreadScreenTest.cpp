#include "Capture/UnreadScreen.h"

#include <QImage>

#include <gtest/gtest.h>

namespace velkin {
namespace {

QImage filled(QImage::Format format, QRgb colour)
{
    QImage picture(64, 36, format);
    picture.fill(colour);
    return picture;
}

// What Qt's grab gives of a screen that could not be read (nothing, or black
// in every pixel whatever its alpha) is never a picture of the screen; one
// pixel of anything else is.
TEST(UnreadScreenTest, APictureWithNothingButBlackIsUnread)
{
    QImage onePixel = filled(QImage::Format_RGB32, qRgb(0, 0, 0));
    onePixel.setPixel(63, 35, qRgb(0, 0, 1));
    const struct {
        const char* name;
        QImage picture;
        bool unread;
    } cases[] = {
        { "none", QImage(), true },
        { "black", filled(QImage::Format_RGB32, qRgb(0, 0, 0)), true },
        { "black and transparent", filled(QImage::Format_ARGB32_Premultiplied, qRgba(0, 0, 0, 0)), true },
        { "black in 24 bits", filled(QImage::Format_RGB888, qRgb(0, 0, 0)), true },
        { "one pixel not black", onePixel, false },
        { "grey", filled(QImage::Format_RGB32, qRgb(128, 128, 128)), false },
    };
    for (const auto& example : cases)
        EXPECT_EQ(UnreadScreen::holds(example.picture), example.unread) << example.name;
}

} // namespace
} // namespace velkin
