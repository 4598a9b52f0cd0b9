#include "Capture/HiddenWindowTraces.h"

#include <gtest/gtest.h>

#include <functional>

namespace velkin {
namespace {

constexpr QRgb green = 0xFF00C000;
constexpr QRgb red = 0xFFC00000;
constexpr QRgb blue = 0xFF0000C0;
constexpr QRgb yellow = 0xFFE0E000;
constexpr QRgb paintGrey = 0xFF808080;

QImage filled(QSize size, QRgb colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// A 4 x 4 window at 100, 100 of the root window: opaque green but for its
// right column, where it draws nothing, and the screen showed it on red.
HiddenWindow greenWindow()
{
    QImage own = filled({ 4, 4 }, green, QImage::Format_ARGB32_Premultiplied);
    QImage shown = filled({ 4, 4 }, green);
    for (int y = 0; y < 4; ++y) {
        own.setPixel(3, y, 0);
        shown.setPixel(3, y, red);
    }
    return { QRect(100, 100, 4, 4), shown, own };
}

// The window whose top row the application drew yellow after the screen
// last showed it.
HiddenWindow redrawnWindow()
{
    HiddenWindow window = greenWindow();
    for (int x = 0; x < 3; ++x)
        window.own.setPixel(x, 0, yellow);
    return window;
}

// A dimming pane over grey, the screen showing it darker.
HiddenWindow dimmingPane()
{
    return { QRect(100, 100, 4, 4), filled({ 4, 4 }, 0xFF404040),
        filled({ 4, 4 }, qPremultiply(qRgba(0, 0, 0, 0xB0)), QImage::Format_ARGB32_Premultiplied) };
}

// A picture of a screen whose top-left lies at 96, 96: red, the window's
// place as `now` gives it.
QImage pictureWith(const std::function<QRgb(int x, int y)>& now)
{
    QImage picture = filled({ 12, 12 }, red);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            picture.setPixel(4 + x, 4 + y, now(x, y));
    }
    return picture;
}

QImage asShown(const HiddenWindow& window)
{
    return pictureWith([&window](int x, int y) { return window.shown.pixel(x, y); });
}

const QPoint origin(96, 96);

TEST(HiddenWindowTracesTest, APictureShowsTheWindowUntilTheScreenIsDrawnAgainWithoutIt)
{
    const HiddenWindow window = greenWindow();
    const HiddenWindow redrawn = redrawnWindow();
    const struct {
        const char* name;
        HiddenWindow window;
        QImage picture;
        bool shows;
    } cases[] = {
        { "not drawn again", window, asShown(window), true },
        { "drawn again without it", window, pictureWith([](int, int) { return red; }), false },
        { "drawn again, a quarter of it in its colour beneath", window,
            pictureWith([](int x, int y) { return x == 0 && y < 3 ? green : red; }), false },
        { "drawn again across its top row alone, the rest still showing", window,
            pictureWith([&window](int x, int y) { return y == 0 ? red : window.shown.pixel(x, y); }), true },
        { "not drawn again since before its newer frame", redrawn, asShown(redrawn), true },
        { "drawn again with its newer frame, not its cut", redrawn,
            pictureWith([&redrawn](int x, int y) { return x < 3 ? redrawn.own.pixel(x, y) : red; }), true },
        { "a window that draws nothing", [&] {
              HiddenWindow empty = window;
              empty.own.fill(0);
              return empty;
          }(),
            asShown(window), false },
        { "covered by another program's window", [&] {
              HiddenWindow covered = window;
              covered.shown.fill(blue);
              return covered;
          }(),
            pictureWith([](int, int) { return blue; }), false },
        { "drawn again, most of it in the colour around it, which lies beneath", [&] {
              HiddenWindow bordered = window;
              for (int y = 0; y < 4; ++y) {
                  for (int x = 0; x < 3; ++x) {
                      if (x != 1 || y != 1) {
                          bordered.own.setPixel(x, y, red);
                          bordered.shown.setPixel(x, y, red);
                      }
                  }
              }
              bordered.around = { red & 0x00FFFFFF };
              return bordered;
          }(),
            pictureWith([](int, int) { return red; }), false },
        { "a dimming pane not drawn again", dimmingPane(), asShown(dimmingPane()), true },
        { "a dimming pane drawn again", dimmingPane(), pictureWith([](int, int) { return 0xFF808080; }), false },
    };
    for (const auto& test : cases)
        EXPECT_EQ(HiddenWindowTraces::shows(test.window, test.picture, origin), test.shows) << test.name;
}

// Every pixel the window draws goes, those of its older frame too; what it
// does not draw and what lies beside it stay.
TEST(HiddenWindowTracesTest, PaintingOverLeavesNothingOfTheWindow)
{
    const HiddenWindow window = redrawnWindow();
    QImage picture = asShown(window);
    const QImage kept = picture;
    EXPECT_EQ(HiddenWindowTraces::paintOver(window, picture, origin), 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const bool drawn = x >= 4 && x < 7 && y >= 4 && y < 8;
            EXPECT_EQ(picture.pixel(x, y), drawn ? paintGrey : red) << x << "," << y;
        }
    }
    EXPECT_EQ(kept.pixel(4, 4), green) << "another copy of the picture keeps its pixels";
}

// Each screen's picture sees the part of the window that lies on it.
TEST(HiddenWindowTracesTest, AWindowAcrossTwoScreensIsSeenInEachPicture)
{
    const HiddenWindow window = greenWindow();
    // The screen on the left ends at x = 102, where the next one starts.
    QImage left = filled({ 102, 200 }, red);
    QImage right = filled({ 100, 200 }, red);
    for (int y = 100; y < 104; ++y) {
        for (int x = 100; x < 103; ++x)
            (x < 102 ? left : right).setPixel(x < 102 ? x : x - 102, y, green);
    }
    EXPECT_TRUE(HiddenWindowTraces::shows(window, left, QPoint(0, 0)));
    EXPECT_TRUE(HiddenWindowTraces::shows(window, right, QPoint(102, 0)));
    EXPECT_EQ(HiddenWindowTraces::paintOver(window, right, QPoint(102, 0)), 4);
    EXPECT_EQ(right.pixel(0, 101), paintGrey);
    EXPECT_FALSE(HiddenWindowTraces::shows(window, filled({ 50, 50 }, green), QPoint(0, 0))) << "a screen it is not on";
}

// Rows not drawn since the screen changed size go grey where they lie on
// this screen's picture, and only there, from a picture that is a read-only
// view of the screen too.
TEST(HiddenWindowTracesTest, PaintingOverAPartOfTheScreenGreysItWhereThePictureHoldsIt)
{
    const QImage screen = filled({ 20, 10 }, red);
    QImage picture(screen.constBits(), 20, 10, screen.bytesPerLine(), screen.format());
    const QRegion undrawn = QRegion(QRect(105, 0, 10, 3)) + QRect(0, 8, 200, 5);
    EXPECT_EQ(HiddenWindowTraces::paintOver(undrawn, picture, QPoint(100, 0)), 10 * 3 + 20 * 2);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(picture.pixel(x, y), (x >= 5 && x < 15 && y < 3) || y >= 8 ? paintGrey : red) << x << "," << y;
    }
    EXPECT_EQ(screen.pixel(10, 9), red) << "the screen's own pixels stay";
}

} // namespace
} // namespace velkin
