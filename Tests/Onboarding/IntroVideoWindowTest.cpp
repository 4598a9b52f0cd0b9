/*
 * Plays short generated videos through the real window controller and checks what a caller sees.
 * The bench supplies the engine, clocks and a movable pointer; a Record gathers the events passed
 * to a presentation's callback, in order. Each test presents a video and runs the event loop until
 * an awaited event arrives, then examines the record, the window and the model. Playback runs in
 * real time, so lengths and times are compared with a tolerance. A test is skipped when no video
 * could be made.
 */
#include "Core/IntroVideo/IntroVideoLayout.h"
#include "Core/Support/SystemClock.h"
#include "Onboarding/Tour/IntroVideoWindowController.h"
#include "SharedUI/FrameClock.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestVideo.h"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QTemporaryDir>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The video window over a real player on the offscreen screen, with a
// pointer the test moves.
struct VideoBench {
    // The process plays media with the FFmpeg back end, as the application
    // does; chosen before the first player.
    const bool hasBackend = (qputenv("QT_MEDIA_BACKEND", "ffmpeg"), true);
    // Comes after the back end is chosen and before the engine and controller, since members are
    // built in the order they are declared.
    const bool hasApplication = (ensureQuickApplication(), true);
    QTemporaryDir folder;
    QQmlEngine engine;
    SystemClock clock;
    FrameClock frames { clock };
    QPoint pointer { 100, 100 };
    // The pointer is passed as a function, so a test moves it just by assigning to the member
    // above.
    IntroVideoWindowController controller { { engine, clock, frames, [this] { return pointer; } } };

    struct Record {
        QList<IntroVideoEvent> events;

        std::function<void(const IntroVideoEvent&)> sink()
        {
            return [this](const IntroVideoEvent& event) { events << event; };
        }
        template<typename Kind> int count() const
        {
            return int(std::count_if(events.begin(), events.end(),
                [](const IntroVideoEvent& event) { return std::holds_alternative<Kind>(event.value); }));
        }
        // The position of the first event of this kind, or -1 when there is none, which lets a
        // test compare the order of two kinds.
        template<typename Kind> int indexOf() const
        {
            for (int i = 0; i < events.size(); ++i) {
                if (std::holds_alternative<Kind>(events[i].value))
                    return i;
            }
            return -1;
        }
    };

    // The window's frame for a bubble beside the pointer on the first screen.
    QRect placedFor(QPoint at) const
    {
        const QRectF screen = QGuiApplication::primaryScreen()->geometry();
        // The layout code is given coordinates with y pointing up, while Qt's point down. A frame
        // at y 0 with height 600 becomes one at y -600; flipping it again gives y 0, so the same
        // function serves both ways.
        const auto flip = [](const QRectF& r) { return QRectF(r.x(), -r.bottom(), r.width(), r.height()); };
        const QRectF bubble = IntroVideoLayout::bubbleFrame(QPointF(at.x(), -at.y()), flip(screen));
        return flip(IntroVideoLayout::windowFrame(bubble)).toRect();
    }
};

TEST(IntroVideoWindowTest, PlaysBesideThePointerReportsReadinessTimeAndItsEndAndFollowsThePointer)
{
    VideoBench bench;
    QString error;
    const QString video = makeTestVideo(bench.folder.path(), 2, &error);
    if (video.isEmpty())
        GTEST_SKIP() << error.toStdString();

    VideoBench::Record record;
    bench.controller.present(QUrl::fromLocalFile(video), record.sink());
    QQuickWindow* window = bench.controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->opacity(), 0) << "the caller fades it in";
    EXPECT_EQ(window->geometry(), bench.placedFor(bench.pointer)) << "the first placement snaps beside the pointer";
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowTransparentForInput));

    // Waits for the end of playback first, so the checks below work on a complete record.
    ASSERT_TRUE(runUntil([&] { return record.count<IntroVideoEvent::Ended>() > 0; }, 30s));
    const int ready = record.indexOf<IntroVideoEvent::Ready>();
    ASSERT_GE(ready, 0);
    EXPECT_EQ(record.count<IntroVideoEvent::Ready>(), 1);
    const std::optional<double> duration = std::get<IntroVideoEvent::Ready>(record.events[ready].value).duration;
    ASSERT_TRUE(duration.has_value());
    EXPECT_NEAR(*duration, 2, 0.1);
    double last = 0;
    int moving = 0;
    // Zero times may come before Ready, but a time above zero must stand after it in the list.
    // Times may repeat but not go back.
    for (int i = 0; i < record.events.size(); ++i) {
        if (const auto* time = std::get_if<IntroVideoEvent::Time>(&record.events[i].value)) {
            if (time->seconds > 0) {
                EXPECT_GT(i, ready) << "readiness comes with the first moving picture";
                ++moving;
            }
            EXPECT_GE(time->seconds, last);
            last = time->seconds;
        }
    }
    EXPECT_GT(moving, 10) << "time is reported many times a second";
    EXPECT_NEAR(last, 2, 0.2);
    EXPECT_EQ(bench.controller.model().duration(), duration);
    EXPECT_FALSE(bench.controller.picture()->frame().isNull()) << "the player's pictures reach the bubble";
    EXPECT_EQ(record.count<IntroVideoEvent::Failed>() + record.count<IntroVideoEvent::Stalled>(), 0);

    bench.controller.fade(1, 0.1);
    EXPECT_TRUE(runUntil([&] { return window->opacity() == 1; }));
    EXPECT_EQ(bench.controller.picture()->size(), IntroVideoLayout::bubbleSize) << "the picture fills the bubble";

    // To the screen's far corner: the bubble glides there and stays inside.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // With no room right of or below this point, the bubble has to sit on the other side of the
    // pointer.
    bench.pointer = screen.bottomRight();
    const QRect target = bench.placedFor(bench.pointer);
    // The window glides, so its geometry is polled until it equals the final frame.
    ASSERT_TRUE(runUntil([&] { return window->geometry() == target; }));
    // Takes off the room the window keeps around the bubble: 16 at the left, top and right, and 40
    // at the bottom. The window is thus 32 wider and 56 taller than the bubble.
    const QRect bubble = target.adjusted(16, 16, -16, -40);
    // The bubble, not its window, must keep 8 clear of the screen's edges.
    EXPECT_TRUE(screen.adjusted(8, 8, -8, -8).contains(bubble));
    EXPECT_LT(bubble.right(), bench.pointer.x());
    EXPECT_LT(bubble.bottom(), bench.pointer.y());

    bench.controller.remove();
    EXPECT_EQ(bench.controller.window(), nullptr);
    EXPECT_EQ(bench.controller.model().duration(), duration) << "the model keeps its last values";
}

// A file that is not there fails at once, and a second presentation takes
// over from the first: only its callback hears anything more.
TEST(IntroVideoWindowTest, AMissingVideoFailsAndOnlyTheNewestPresentationIsHeard)
{
    VideoBench bench;
    QString error;
    const QString video = makeTestVideo(bench.folder.path(), 1, &error);
    if (video.isEmpty())
        GTEST_SKIP() << error.toStdString();

    VideoBench::Record missing;
    bench.controller.present(QUrl::fromLocalFile(bench.folder.filePath(u"gone.ogv"_s)), missing.sink());
    // Waits on the event loop, as the failure arrives through the callback like other events.
    ASSERT_TRUE(runUntil([&] { return missing.count<IntroVideoEvent::Failed>() > 0; }, 10s));
    EXPECT_EQ(missing.count<IntroVideoEvent::Ready>(), 0);

    VideoBench::Record first;
    VideoBench::Record second;
    // The event loop does not run between these two calls, so the first presentation is replaced
    // before it can report; its record has to stay empty to the end.
    bench.controller.present(QUrl::fromLocalFile(video), first.sink());
    bench.controller.present(QUrl::fromLocalFile(video), second.sink());
    ASSERT_TRUE(runUntil([&] { return second.count<IntroVideoEvent::Ended>() > 0; }, 30s));
    EXPECT_THAT(first.events, ::testing::IsEmpty());
    EXPECT_EQ(QGuiApplication::topLevelWindows().count(bench.controller.window()), 1);
}

} // namespace
} // namespace velkin
