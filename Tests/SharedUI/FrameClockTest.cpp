#include "SharedUI/FrameClock.h"

#include "Core/Support/SystemClock.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/RunAsync.h"

#include <QObject>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace velkin {
namespace {

// A view that starts moving as a frame is told takes that frame's time, and
// its frames come afterwards: told a newer time at once, the views still
// taking in the last one would see it change under them.
TEST(FrameClockTest, ADemandMadeWhileTheTimeIsToldTakesThatTimeAndTicksAfterwards)
{
    ensureQuickApplication();
    FakeClock time;
    FrameClock clock(time);
    const QObject starting;
    const QObject started;
    QList<QDateTime> told;
    QObject::connect(&clock, &FrameClock::nowChanged, &starting, [&] {
        told.append(clock.now());
        if (told.size() == 1) {
            time.advance(5ms);
            clock.demand(&started, false, time.now().addMSecs(20), 0.01);
        }
    });

    clock.demand(&starting, false, {}, 0);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(clock.now(), time.now().addMSecs(-5));
    ASSERT_TRUE(runUntil([&] { return told.size() == 2; }, 2s));
    EXPECT_EQ(told[1], time.now());
}

// A picture that changes only at known moments asks for one frame at each:
// the clock wakes once, not before the moment, and rests again.
TEST(FrameClockTest, AFrameAskedForAMomentComesOnceAndNotBeforeIt)
{
    ensureQuickApplication();
    const SystemClock time;
    FrameClock clock(time);
    const QObject view;
    QList<QDateTime> told;
    QObject::connect(&clock, &FrameClock::nowChanged, &view, [&] { told.append(clock.now()); });

    const QDateTime at = time.now().addMSecs(40);
    clock.demand(&view, false, {}, 0, at);
    ASSERT_EQ(told.size(), 1) << "the demand itself reads the time";
    ASSERT_TRUE(runUntil([&] { return told.size() == 2; }, 2s));
    EXPECT_GE(told[1], at);
    QTest::qWait(120);
    EXPECT_EQ(told.size(), 2) << "no frames between the moments";
}

} // namespace
} // namespace velkin
