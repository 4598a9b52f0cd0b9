#include "Capture/ScreenCaptureService.h"

#include "CaptureTestWindows.h"

#include "Capture/ScreenCaptureError.h"
#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Support/Log.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/StartedTask.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/X11TestProgram.h"
#include "TestSupport/XScreenReader.h"

#include <QGuiApplication>
#include <QScreen>

#include <csignal>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

class ScreenCaptureServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!X11TestProgram::server())
            GTEST_SKIP() << X11TestProgram::skipReason();
        ASSERT_TRUE(runUntil([] { return QGuiApplication::screens().size() == 2; }));
    }

    XServer& server() { return *X11TestProgram::server(); }
    void pointAt(int x, int y)
    {
        server().run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(x), QString::number(y) });
    }
    void xrandr(const QStringList& arguments) { server().run(QStringLiteral("xrandr"), arguments); }

    static QImage picture(const DisplayCapture& capture) { return QImage::fromData(capture.image.jpegData, "JPEG"); }

    const quint32 left = DisplayIdentifier::fromName(u"left");
    const quint32 right = DisplayIdentifier::fromName(u"right");
};

TEST_F(ScreenCaptureServiceTest, EachScreenGivesOneLabelledJpegWithThePointersScreenFirst)
{
    OwnWindow own({ 100, 100, 300, 300 });
    ASSERT_TRUE(runUntil([&] { return own.isExposed(); }));
    const ForeignWindow other(server().display(), { 1612, 100, 200, 200 });
    SystemSleeper sleeper;
    SystemClock systemClock;
    ScreenCaptureService service({ sleeper, systemClock });

    pointAt(2000, 500);
    const QList<DisplayCapture> captures = runAsync(service.captureAllDisplays());
    ASSERT_EQ(captures.size(), 2);
    EXPECT_EQ(captures[0].displayID, right);
    EXPECT_TRUE(captures[0].isCursorScreen);
    EXPECT_EQ(captures[0].image.label,
        QStringLiteral("screen 1 of 2 — cursor is on this screen (primary focus) (image dimensions: 720x1280 pixels)"));
    EXPECT_EQ(captures[0].screenshotPixelSize, QSizeF(720, 1280));
    // Global screen points: y up from the primary screen's bottom edge.
    EXPECT_EQ(captures[0].displayFrame, QRectF(1512, -938, 1080, 1920));
    EXPECT_EQ(captures[1].displayID, left);
    EXPECT_FALSE(captures[1].isCursorScreen);
    EXPECT_EQ(captures[1].image.label, QStringLiteral("screen 2 of 2 — secondary screen (image dimensions: 1280x831 pixels)"));
    EXPECT_EQ(captures[1].displayFrame, QRectF(0, 0, 1512, 982));

    const QImage rightPicture = picture(captures[0]);
    const QImage leftPicture = picture(captures[1]);
    ASSERT_EQ(rightPicture.size(), QSize(720, 1280));
    ASSERT_EQ(leftPicture.size(), QSize(1280, 831));
    // The other program's window, 100 points into the right screen, scaled
    // by 720 / 1080.
    EXPECT_TRUE(isRed(rightPicture.pixel(133, 133)));
    EXPECT_FALSE(isRed(rightPicture.pixel(300, 300)));
    EXPECT_FALSE(isGreen(leftPicture.pixel(200, 200))) << "the application's own window is left out";
    EXPECT_TRUE(runUntil([&] { return isGreen(XScreenReader(server()).pixel(QPoint(250, 250))); })) << "and shown again";

    pointAt(500, 500);
    const QList<DisplayCapture> again = runAsync(service.captureAllDisplays());
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[0].displayID, left);
    EXPECT_EQ(again[0].image.label,
        QStringLiteral("screen 1 of 2 — cursor is on this screen (primary focus) (image dimensions: 1280x831 pixels)"));
    EXPECT_EQ(again[1].displayID, right);
}

// Without a compositing manager, a window beneath ours that has no
// background of its own shows our window's pixels until its program draws
// what was covered: the picture waits for that drawing, however soon it
// comes (the clock stands still), and a screen removed meanwhile is not
// pictured.
TEST_F(ScreenCaptureServiceTest, ThePictureWaitsForTheProgramBeneathToDrawAndLeavesOutAScreenRemovedMeanwhile)
{
    const ForeignWindow beneath(server().display(), { 50, 50, 400, 400 }, ForeignWindow::Background::None);
    OwnWindow own({ 100, 100, 300, 300 });
    const XScreenReader screen(server());
    ASSERT_TRUE(runUntil([&] { return own.isExposed() && isGreen(screen.pixel(QPoint(250, 250))); }));
    FakeClock clock;
    ScreenCaptureService service({ clock, clock }, { .settle = 50ms });
    pointAt(2000, 500);

    StartedTask capture(service.captureAllDisplays());
    EXPECT_FALSE(happensWithin([&] { return capture.isDone(); }, 300ms)) << "pictured before the window beneath was drawn";
    // Cut out of the screen, not closed.
    EXPECT_TRUE(own.isVisible());
    xrandr({ QStringLiteral("--delmonitor"), QStringLiteral("right") });
    ASSERT_TRUE(runUntil([] { return QGuiApplication::screens().size() == 1; }));
    beneath.draw();
    ASSERT_TRUE(runUntil([&] { return capture.isDone(); }));

    const QList<DisplayCapture> captures = capture.result();
    ASSERT_EQ(captures.size(), 1);
    EXPECT_EQ(captures[0].displayID, left);
    EXPECT_FALSE(captures[0].isCursorScreen) << "the pointer was on the screen that went";
    EXPECT_EQ(captures[0].image.label, QStringLiteral("user's screen (cursor is here) (image dimensions: 1280x831 pixels)"));
    const QImage left = picture(captures[0]);
    const QPoint inPicture(250 * 1280 / 1512, 250 * 1280 / 1512);
    EXPECT_TRUE(isRed(left.pixel(inPicture))) << std::hex << left.pixel(inPicture);
    EXPECT_TRUE(runUntil([&] { return isGreen(screen.pixel(QPoint(250, 250))); }));

    xrandr({ QStringLiteral("--setmonitor"), QStringLiteral("right"), QStringLiteral("1080/0x1920/0+1512+0"), QStringLiteral("none") });
    ASSERT_TRUE(runUntil([] { return QGuiApplication::screens().size() == 2; }));
}

// Where a compositing manager draws the screen, it shows the application's
// window until the manager draws it again: the picture waits for that, and
// when the manager does not draw in time, the window's place is painted
// over.
TEST_F(ScreenCaptureServiceTest, UnderAStoppedCompositorThePictureWaitsForTheScreenOrPaintsOverTheWindow)
{
    std::unique_ptr<CompositingManager> compositor;
    try {
        compositor = std::make_unique<CompositingManager>(server());
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    // The other program's window lies beneath the right part of ours.
    const ForeignWindow other(server().display(), { 250, 100, 400, 300 });
    OwnWindow own({ 100, 100, 300, 300 });
    const XScreenReader screen(server());
    const QPoint onTheOther(300, 250);
    ASSERT_TRUE(runUntil([&] { return isGreen(screen.pixel(onTheOther)) && isRed(screen.pixel(QPoint(500, 250))); }, 10s));
    FakeClock clock;
    ScreenCaptureService service({ clock, clock }, { .settle = 50ms, .redrawLimit = 1000ms });
    pointAt(700, 700);
    // Where the window's place is in the left screen's picture, 1512 points
    // scaled to 1280 pixels.
    const auto inPicture = [](QPoint point) { return QPoint(point.x() * 1280 / 1512, point.y() * 1280 / 1512); };

    for (const bool drawsAgain : { true, false }) {
        SCOPED_TRACE(drawsAgain ? "the compositor goes on" : "the compositor stays stopped");
        LogCapture log;
        auto stalled = compositor->stall();
        StartedTask capture(service.captureAllDisplays());
        for (int look = 0; look < 5; ++look)
            clock.advance(50ms);
        EXPECT_FALSE(capture.isDone()) << "pictured while the screen showed the window";
        if (drawsAgain) {
            stalled.reset();
            // The manager's drawing alone lets the capture go on, and once
            // it is done the window is back: on a busy machine the screen
            // can show the window again before this looks at it without.
            ASSERT_TRUE(runUntil([&] { return capture.isDone() || isRed(screen.pixel(onTheOther)); }, 10s))
                << "not drawn again: " << std::hex << screen.pixel(onTheOther) << " where the window was, "
                << screen.pixel(QPoint(150, 150)) << " in it alone; xcompmgr alive: "
                << (::kill(pid_t(compositor->pid()), 0) == 0);
            clock.advance(50ms);
        } else {
            clock.advance(1000ms);
        }
        ASSERT_TRUE(runUntil([&] { return capture.isDone(); }));
        stalled.reset();

        const QImage left = picture(capture.result().front());
        int ownPixels = 0;
        for (int y = 110; y < 390; y += 10) {
            for (int x = 110; x < 390; x += 10)
                ownPixels += isGreen(left.pixel(inPicture({ x, y })));
        }
        EXPECT_EQ(ownPixels, 0);
        const QRgb beneath = left.pixel(inPicture(onTheOther));
        const QStringList warned = log.lines(Log::capture()).filter(QStringLiteral("painted over"));
        if (drawsAgain) {
            EXPECT_TRUE(isRed(beneath)) << std::hex << beneath;
            EXPECT_TRUE(warned.isEmpty()) << warned.join(u'\n').toStdString();
        } else {
            EXPECT_LT(std::abs(qGray(beneath) - 0x80), 12) << "painted over: " << std::hex << beneath;
            EXPECT_EQ(warned.size(), 1) << warned.join(u'\n').toStdString();
        }
        EXPECT_TRUE(runUntil([&] { return isGreen(screen.pixel(onTheOther)); }, 10s)) << "the window is back";
    }
}

} // namespace
} // namespace velkin
