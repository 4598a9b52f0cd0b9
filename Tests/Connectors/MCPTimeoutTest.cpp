#include "Connectors/MCPError.h"
#include "Connectors/MCPTimeout.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// An operation that takes `duration` of virtual time, then yields 7 or fails.
auto slowOperation(FakeClock& clock, std::chrono::milliseconds duration, bool fails, CancelToken* seen)
{
    return [&clock, duration, fails, seen](CancelToken cancel) -> QCoro::Task<int> {
        if (seen)
            *seen = cancel;
        co_await clock.sleep(duration);
        if (fails)
            throw MCPError(MCPError::Rpc { .code = -1, .message = QStringLiteral("no") });
        co_return 7;
    };
}

TEST(MCPTimeoutTest, AnOperationThatEndsFirstWinsAndStopsTheTimer)
{
    FakeClock clock;
    auto race = withTimeout(clock, 1s, slowOperation(clock, 400ms, false, nullptr));
    clock.advance(400ms);
    EXPECT_EQ(runAsync(std::move(race)), 7);
    ASSERT_TRUE(runUntil([&clock] { return clock.pendingSleeps() == 0; }));
}

TEST(MCPTimeoutTest, ALimitThatPassesFirstTimesOutAndCancelsTheOperation)
{
    FakeClock clock;
    CancelToken seen;
    auto race = withTimeout(clock, 1s, slowOperation(clock, 5s, false, &seen));
    clock.advance(1s);
    try {
        runAsync(std::move(race));
        FAIL() << "expected a time-out";
    } catch (const MCPError& error) {
        EXPECT_EQ(error, MCPError(MCPError::TimedOut {}));
    }
    EXPECT_TRUE(seen.isCancelled());
    // The losing operation still ends, and changes nothing.
    clock.advance(5s);
}

TEST(MCPTimeoutTest, AnOperationThatFailsFirstPassesOnItsOwnError)
{
    FakeClock clock;
    auto race = withTimeout(clock, 1s, slowOperation(clock, 10ms, true, nullptr));
    clock.advance(10ms);
    try {
        runAsync(std::move(race));
        FAIL() << "expected the operation's error";
    } catch (const MCPError& error) {
        EXPECT_EQ(error, MCPError(MCPError::Rpc { .code = -1, .message = QStringLiteral("no") }));
    }
}

TEST(MCPTimeoutTest, ALimitOfZeroOrLessTimesOutAtOnce)
{
    for (const auto limit : { 0ms, -5ms }) {
        FakeClock clock;
        auto race = withTimeout(clock, limit, slowOperation(clock, 1ms, false, nullptr));
        EXPECT_THROW(runAsync(std::move(race)), MCPError);
        clock.advance(1ms);
    }
}

TEST(MCPErrorTest, ErrorsAreEqualByCaseAndPayload)
{
    EXPECT_NE(MCPError(MCPError::Unreachable { QStringLiteral("HTTP 500") }),
              MCPError(MCPError::Unreachable { QStringLiteral("HTTP 502") }));
    EXPECT_NE(MCPError(MCPError::Unauthorized { QUrl(QStringLiteral("https://a/m")) }),
              MCPError(MCPError::Unauthorized {}));
    EXPECT_NE(MCPError(MCPError::Stopped {}), MCPError(MCPError::NotSent {}));
    EXPECT_EQ(MCPError(MCPError::Stopped { QStringLiteral("boom") }), MCPError(MCPError::Stopped { QStringLiteral("boom") }));
}

} // namespace
} // namespace velkin
