#include "Core/Support/SystemSleeper.h"

#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;
using velkin::CancelToken;
using velkin::FakeClock;
using velkin::runAsync;

TEST(SystemSleeperTest, SleepsForTheDurationAndZeroDoesNotSuspend)
{
    velkin::ensureCoreApplication();
    velkin::SystemSleeper sleeper;
    EXPECT_TRUE(sleeper.sleep(0ms).isReady());
    EXPECT_TRUE(sleeper.sleep(-5ms).isReady());

    QElapsedTimer elapsed;
    elapsed.start();
    runAsync(sleeper.sleep(30ms));
    EXPECT_GE(elapsed.elapsed(), 29);
}

TEST(SystemSleeperTest, AWakeEndsTheSleepEarlyWithoutError)
{
    velkin::ensureCoreApplication();
    velkin::SystemSleeper sleeper;
    CancelToken wake;
    auto sleep = sleeper.sleep(60s, wake);
    QTimer::singleShot(10ms, [wake] { wake.cancel(); });

    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_NO_THROW(runAsync(std::move(sleep), 2s));
    EXPECT_LT(elapsed.elapsed(), 2000);

    // Already cancelled: no wait at all.
    EXPECT_TRUE(sleeper.sleep(60s, wake).isReady());
}

TEST(SystemSleeperTest, ASleepOutlivesTheSleeperThatStartedIt)
{
    velkin::ensureCoreApplication();
    auto sleeper = std::make_unique<velkin::SystemSleeper>();
    auto sleep = sleeper->sleep(10ms);
    sleeper.reset();
    EXPECT_NO_THROW(runAsync(std::move(sleep)));
}

namespace {

QCoro::Task<void> sleepAndRecord(FakeClock& clock, std::chrono::milliseconds duration, int label,
                                 std::vector<std::pair<int, qint64>>& log, CancelToken wake = {})
{
    co_await clock.sleep(duration, wake);
    log.emplace_back(label, clock.elapsed().count());
}

} // namespace

TEST(FakeClockTest, AdvanceEndsSleepsInDueOrderAtTheirOwnTimes)
{
    FakeClock clock;
    const auto start = clock.now();
    std::vector<std::pair<int, qint64>> log;
    sleepAndRecord(clock, 90s, 1, log);
    sleepAndRecord(clock, 20s, 2, log);
    sleepAndRecord(clock, 30min, 3, log);
    EXPECT_EQ(clock.pendingSleeps(), 3);

    clock.advance(100s);
    EXPECT_EQ(log, (std::vector<std::pair<int, qint64>> { { 2, 20'000 }, { 1, 90'000 } }));
    EXPECT_EQ(clock.now(), start.addSecs(100));

    clock.advance(30min);
    EXPECT_EQ(log.back(), std::pair(3, qint64(1'800'000)));
    EXPECT_EQ(clock.pendingSleeps(), 0);
}

TEST(FakeClockTest, ASleepStartedDuringAnAdvanceEndsWithinIt)
{
    FakeClock clock;
    std::vector<std::pair<int, qint64>> log;
    [](FakeClock& clock, std::vector<std::pair<int, qint64>>& log) -> QCoro::Task<void> {
        co_await clock.sleep(10s);
        co_await sleepAndRecord(clock, 10s, 1, log);
    }(clock, log);

    clock.advance(25s);
    EXPECT_EQ(log, (std::vector<std::pair<int, qint64>> { { 1, 20'000 } }));
}

TEST(FakeClockTest, AWakeEndsOneSleepAtTheNextEventLoopTurn)
{
    std::vector<std::pair<int, qint64>> log;
    FakeClock clock; // after the log: its end wakes the sleep that writes there
    CancelToken wake;
    sleepAndRecord(clock, 60s, 1, log, wake);
    sleepAndRecord(clock, 60s, 2, log);

    wake.cancel();
    EXPECT_TRUE(log.empty()); // never inside cancel()
    ASSERT_TRUE(velkin::runUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, (std::vector<std::pair<int, qint64>> { { 1, 0 } }));
    EXPECT_EQ(clock.pendingSleeps(), 1);
}

TEST(FakeClockTest, DestroyingTheClockEndsPendingSleeps)
{
    std::vector<std::pair<int, qint64>> log;
    {
        FakeClock clock;
        sleepAndRecord(clock, 60s, 1, log);
    }
    EXPECT_EQ(log.size(), 1u);
}
