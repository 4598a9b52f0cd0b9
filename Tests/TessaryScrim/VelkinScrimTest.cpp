#include "ScrimDesktop.h"

#include "TestSupport/TestTime.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

QStringList words(const char* text)
{
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

class VelkinScrimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            desktop = std::make_unique<ScrimDesktop>();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    std::unique_ptr<ScrimDesktop> desktop;
};

TEST(VelkinScrimCommandLineTest, ExitsWithTwoOnAMalformedCommandLine)
{
    for (const char* arguments : { "", "--frames", "--frames 0,0,100", "--frames 0,0,100,100 --below",
             "--frames 0,0,100,100 --below top", "--frames 0,0,1e12,100" }) {
        QProcess scrim;
        scrim.start(QStringLiteral(VELKIN_SCRIM_PATH), words(arguments));
        ASSERT_TRUE(scrim.waitForFinished(TestTime::milliseconds(10s))) << arguments;
        EXPECT_EQ(scrim.exitCode(), 2) << arguments;
    }
}

// Frames come in the system's screen points (y up from the bottom of the
// 1920 x 1080 screen); each gets a pane that lets clicks through, on top,
// until the time is up.
TEST_F(VelkinScrimTest, DimsEachFrameOnTopAndLetsGoAfterTwentySeconds)
{
    QElapsedTimer clock;
    clock.start();
    const auto scrim = desktop->start(words("--frames 0,0,1920,1080;100,200,300,400.5"));
    const xcb_window_t later = desktop->openWindow(QRect(0, 0, 200, 200));
    ASSERT_TRUE(desktop->waitForPanes(2));

    const auto panes = desktop->panes();
    EXPECT_EQ(panes[0].frame, QRect(0, 0, 1920, 1080));
    EXPECT_EQ(panes[1].frame, QRect(100, 479, 300, 401));
    for (const auto& pane : panes)
        EXPECT_TRUE(pane.letsClicksThrough);
    // Put up after the test's own window, they are above it.
    const auto stack = desktop->stack();
    EXPECT_GT(stack.indexOf(panes[0].id), stack.indexOf(later));
    EXPECT_EQ(stack.last(), panes[1].id);

    EXPECT_EQ(exitCode(*scrim, 25s), 0);
    EXPECT_GE(clock.elapsed(), 20000);
    // Its start and end take their time on a busy machine, its twenty
    // seconds do not.
    EXPECT_LT(clock.elapsed(), 20000 + TestTime::milliseconds(3s));
}

TEST_F(VelkinScrimTest, StaysDirectlyBelowTheNamedWindow)
{
    const xcb_window_t front = desktop->openWindow(QRect(50, 50, 400, 300));
    desktop->openWindow(QRect(500, 50, 400, 300));

    const auto scrim = desktop->start(
        words("--frames 0,0,960,1080;960,0,960,1080 --below") << QString::number(front));
    ASSERT_TRUE(desktop->waitForPanes(2));

    // The panes are mapped first and then restacked, one request each.
    const auto panes = desktop->panes();
    const auto justBelowFront = [&] {
        const auto stack = desktop->stack();
        const qsizetype index = stack.indexOf(front);
        return index < 2 ? QList<xcb_window_t>() : QList(stack.begin() + index - 2, stack.begin() + index);
    };
    waitUntil([&] { return justBelowFront() == QList { panes[0].id, panes[1].id }; }, 5s);
    EXPECT_EQ(justBelowFront(), (QList { panes[0].id, panes[1].id }));
}

TEST_F(VelkinScrimTest, EndsOnTheHandoffFromTheApplicationOnly)
{
    const auto scrim = desktop->start(words("--frames 0,0,1920,1080"));
    ASSERT_TRUE(desktop->waitForPanes(1));

    desktop->postHandoff(false);
    EXPECT_EQ(exitCode(*scrim, 1500ms), std::nullopt);

    desktop->postHandoff(true);
    EXPECT_EQ(exitCode(*scrim, 3s), 0);
}

TEST_F(VelkinScrimTest, EndsOnALeftOrRightClickButNotOnAKey)
{
    for (const char* button : { "1", "3" }) {
        const auto scrim = desktop->start(words("--frames 0,0,1920,1080"));
        ASSERT_TRUE(desktop->waitForPanes(1));

        desktop->xdotool(words("key a"));
        desktop->xdotool(words("click 2"));
        EXPECT_EQ(exitCode(*scrim, 1500ms), std::nullopt) << button;

        desktop->xdotool(words("click") << QString::fromUtf8(button));
        EXPECT_EQ(exitCode(*scrim, 3s), 0) << button;
    }
}

// Without a compositing manager a translucent pane would black the screen
// out: the panes show only while one runs, and the clicks and the time limit
// work all the same.
TEST_F(VelkinScrimTest, DimsOnlyWhileACompositingManagerRuns)
{
    desktop->crashCompositor();
    const auto scrim = desktop->start(words("--frames 0,0,1920,1080"));
    EXPECT_FALSE(happensWithin([this] { return !desktop->panes().isEmpty(); }, 2s))
        << "a pane on a screen that nothing composites";

    desktop->startCompositor();
    EXPECT_TRUE(desktop->waitForPanes(1));
    desktop->crashCompositor();
    EXPECT_TRUE(waitUntil([this] { return desktop->panes().isEmpty(); }, 5s));

    desktop->xdotool(words("click 1"));
    EXPECT_EQ(exitCode(*scrim, 3s), 0);
}

TEST_F(VelkinScrimTest, ASecondCopyLeavesAtOnceAndShowsNothing)
{
    const auto first = desktop->start(words("--frames 0,0,1920,1080"));
    ASSERT_TRUE(desktop->waitForPanes(1));

    const auto second = desktop->start(words("--frames 0,0,800,600;800,0,800,600"));

    EXPECT_EQ(exitCode(*second, 5s), 0);
    EXPECT_EQ(desktop->panes().size(), 1);
    EXPECT_EQ(exitCode(*first, 0ms), std::nullopt);
}

} // namespace
} // namespace velkin
