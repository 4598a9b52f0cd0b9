#include "Capture/ScreenCaptureService.h"

#include "CaptureTestWindows.h"

#include "Capture/ScreenCaptureError.h"
#include "Core/Support/Log.h"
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

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

class ScreenCaptureServiceResizeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!X11TestProgram::server())
            GTEST_SKIP() << X11TestProgram::skipReason();
    }

    XServer& server() { return *X11TestProgram::server(); }
    // The screen made `size`, once Qt knows it too.
    void resize(QSize size)
    {
        server().run(QStringLiteral("xrandr"), { QStringLiteral("-s"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()) });
        ASSERT_TRUE(runUntil([size] { return QGuiApplication::primaryScreen()->geometry().size() == size; }));
    }
};

// A screen that changes size keeps its old pixels in the rows of its new
// size until it is drawn again, so a stopped compositing manager leaves the
// application's window shifted and cut across on it: the picture waits for
// the screen to be drawn again at its new size, and where that never comes,
// no picture is made.
TEST_F(ScreenCaptureServiceResizeTest, AScreenResizedWhileTheCompositorIsStoppedShowsNothingOfTheWindow)
{
    std::unique_ptr<CompositingManager> compositor;
    try {
        compositor = std::make_unique<CompositingManager>(server());
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    const ForeignWindow other(server().display(), { 300, 200, 400, 300 });
    OwnWindow own({ 100, 100, 500, 400 });
    const XScreenReader screen(server());
    // Beneath the window, and the other program's alone.
    const QPoint beneath(400, 300);
    const QPoint otherAlone(650, 450);
    FakeClock clock;
    ScreenCaptureService service({ clock, clock }, { .settle = 50ms, .redrawLimit = 1000ms });

    for (const QSize size : { QSize(1280, 720), QSize(2560, 1440) }) {
        for (const bool drawsAgain : { true, false }) {
            SCOPED_TRACE(QStringLiteral("%1x%2, %3")
                             .arg(size.width())
                             .arg(size.height())
                             .arg(drawsAgain ? u"the compositor goes on" : u"the compositor stays stopped")
                             .toStdString());
            resize(QSize(1920, 1080));
            ASSERT_TRUE(runUntil([&] { return isGreen(screen.pixel(beneath)) && isRed(screen.pixel(otherAlone)); }, 10s));
            LogCapture log;
            auto stalled = compositor->stall();
            StartedTask capture(service.captureAllDisplays());
            clock.advance(50ms);
            resize(size);
            for (int look = 0; look < 5; ++look)
                clock.advance(50ms);
            EXPECT_FALSE(capture.isDone()) << "pictured before the screen was drawn again at its new size";
            if (drawsAgain) {
                stalled.reset();
                ASSERT_TRUE(runUntil([&] { return capture.isDone(); }, 10s));
            } else {
                clock.advance(1000ms);
                ASSERT_TRUE(runUntil([&] { return capture.isDone(); }));
            }
            stalled.reset();
            EXPECT_EQ(log.lines(Log::capture()).filter(QStringLiteral("changed from 1920x1080")).size(), 1);

            if (drawsAgain) {
                const QList<DisplayCapture> captures = capture.result();
                ASSERT_EQ(captures.size(), 1);
                const QImage picture = QImage::fromData(captures.front().image.jpegData, "JPEG");
                ASSERT_EQ(picture.size(), QSize(1280, 720));
                // The window's rows between the screen's own, smeared by the
                // encoding, are green still where they are not green enough
                // to be the window whole.
                int ownPixels = 0;
                for (int y = 0; y < picture.height(); y += 3) {
                    for (int x = 0; x < picture.width(); x += 3) {
                        const QRgb pixel = picture.pixel(x, y);
                        ownPixels += qGreen(pixel) > qRed(pixel) + 40 && qGreen(pixel) > qBlue(pixel) + 40;
                    }
                }
                EXPECT_EQ(ownPixels, 0) << "the window, whole, shifted or cut across";
                const double scale = 1280.0 / size.width();
                EXPECT_TRUE(isRed(picture.pixel((QPointF(beneath) * scale).toPoint())));
            } else {
                EXPECT_THROW(capture.result(), ScreenCaptureError);
            }
            EXPECT_TRUE(runUntil([&] { return isGreen(screen.pixel(beneath)); }, 10s)) << "the window is back";
        }
    }
    resize(QSize(1920, 1080));
}

} // namespace
} // namespace velkin
