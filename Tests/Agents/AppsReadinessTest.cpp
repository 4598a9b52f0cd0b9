/*
 * Drives AppsReadiness on a fake clock to check when refreshes start, how requests merge and how
 * long a wait lasts. The fixture's refresh counts itself and then sleeps on that clock, so it
 * cannot end until a test advances the time. Tests steer it between calls by changing the
 * fixture's fields, which the callbacks read afresh.
 */
#include "Agents/AppsReadiness.h"

#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/StartedTask.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Refreshes that each take `duration` of virtual time.
class AppsReadinessTest : public ::testing::Test {
protected:
    AppsReadinessTest() { ensureCoreApplication(); }

    std::chrono::milliseconds duration = 2s;
    int refreshes = 0;
    bool signedIn = true;
    FakeClock clock;
    AppsReadiness readiness { { [this] { return signedIn; },
        [this]() -> QCoro::Task<void> {
            ++refreshes;
            co_await clock.sleep(duration);
        },
        clock, 15s } };
};

TEST_F(AppsReadinessTest, SettleCallsDuringARefreshMakeExactlyOneMore)
{
    readiness.settle();
    readiness.settle();
    readiness.settle();
    // The first call started a refresh at 0 s; the other two merge into one that starts as it
    // ends, at 2 s, and ends at 4 s.
    clock.advance(2s);
    EXPECT_EQ(refreshes, 2);
    EXPECT_TRUE(readiness.isSettling());
    clock.advance(2s);
    EXPECT_FALSE(readiness.isSettling());
    EXPECT_EQ(refreshes, 2);
}

TEST_F(AppsReadinessTest, AWaitEndsWithTheRefreshOrAtTheLimitAndAtOnceWithNothingToWaitFor)
{
    EXPECT_TRUE(StartedTask<void>(readiness.waitUntilReady()).isDone());

    readiness.settle();
    StartedTask<void> quick(readiness.waitUntilReady());
    clock.advance(1999ms);
    EXPECT_FALSE(quick.isDone());
    clock.advance(1ms);
    EXPECT_TRUE(quick.isDone());

    duration = 20s;
    readiness.settle();
    // The 20 s refresh outlasts the 15 s limit: the wait gives up at 15 s and the refresh runs on
    // to 20 s.
    StartedTask<void> bounded(readiness.waitUntilReady());
    signedIn = false;
    EXPECT_TRUE(StartedTask<void>(readiness.waitUntilReady()).isDone()) << "signed out waits for nothing";
    clock.advance(15s);
    EXPECT_TRUE(bounded.isDone());
    EXPECT_TRUE(readiness.isSettling());
    clock.advance(5s);
    EXPECT_FALSE(readiness.isSettling());
}

TEST_F(AppsReadinessTest, AWakeRefreshesWhenOnlineAndLooksAgainTenSecondsLater)
{
    bool online = false;
    readiness.wake([&] { return online; });
    EXPECT_EQ(refreshes, 0);
    clock.advance(5s);
    online = true;
    clock.advance(5s);
    EXPECT_EQ(refreshes, 1);

    duration = 30s;
    // Lets the first refresh end before the next wake; it had already begun its 2 s sleep when
    // `duration` changed.
    clock.advance(10s);
    readiness.wake([&] { return online; });
    EXPECT_EQ(refreshes, 2);
    clock.advance(10s);
    clock.advance(30s);
    EXPECT_EQ(refreshes, 3) << "the check during the refresh asked for one more";
}

} // namespace
} // namespace velkin
