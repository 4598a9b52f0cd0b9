#include "Core/Support/Deadline.h"

#include "Core/Support/SystemSleeper.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using velkin::FakeClock;
using velkin::runAsync;
namespace Deadline = velkin::Deadline;

namespace {

struct Finish {
    std::optional<qint64> at; // virtual milliseconds when the caller resumed
    std::optional<QString> answer;
};

// Awaits the deadline and notes the virtual time at which the caller resumes.
QCoro::Task<void> awaitDeadline(FakeClock& clock, std::chrono::milliseconds limit,
                                std::chrono::milliseconds work, std::optional<QString> value,
                                std::shared_ptr<bool> operationEnded, Finish& finish)
{
    auto deadline = Deadline::first(
        clock, limit, [&clock, work, value, operationEnded]() -> QCoro::Task<std::optional<QString>> {
            co_await clock.sleep(work);
            *operationEnded = true;
            co_return value;
        });
    finish.answer = co_await deadline;
    finish.at = clock.elapsed().count();
}

} // namespace

TEST(DeadlineTest, TheFasterOfOperationAndTimeLimitWins)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds limit;
        std::chrono::milliseconds work;
        std::optional<QString> value;
        qint64 resumesAt;
        std::optional<QString> answer;
    };
    const auto value = QStringLiteral("guide");
    const Case cases[] = {
        { "operation first", 1s, 100ms, value, 100, value },
        { "time limit first", 1s, 3s, value, 1000, std::nullopt },
        { "nothing at once", 1s, 0ms, std::nullopt, 0, std::nullopt },
        { "zero limit", 0ms, 100ms, value, 0, std::nullopt },
        { "negative limit", -1s, 100ms, value, 0, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        auto ended = std::make_shared<bool>(false);
        Finish finish;
        awaitDeadline(clock, c.limit, c.work, c.value, ended, finish);

        clock.advance(5s);
        EXPECT_EQ(finish.at, c.resumesAt);
        EXPECT_EQ(finish.answer, c.answer);
        EXPECT_TRUE(*ended) << "the operation runs to its end whoever wins";
        ASSERT_TRUE(velkin::runUntil([&] { return clock.pendingSleeps() == 0; }));
    }
}

TEST(DeadlineTest, ALateResultChangesNothing)
{
    FakeClock clock;
    auto ended = std::make_shared<bool>(false);
    Finish finish;
    awaitDeadline(clock, 1s, 3s, QStringLiteral("late"), ended, finish);

    clock.advance(1s);
    ASSERT_EQ(finish.at, 1000);
    EXPECT_EQ(finish.answer, std::nullopt);

    clock.advance(2s);
    EXPECT_TRUE(*ended);
    EXPECT_EQ(finish.at, 1000);
    EXPECT_EQ(finish.answer, std::nullopt);
}

TEST(DeadlineTest, TheTimerIsWokenOnceTheOperationWins)
{
    FakeClock clock;
    auto deadline = Deadline::first(clock, 30min, []() -> QCoro::Task<int> { co_return 4; });
    EXPECT_EQ(runAsync(std::move(deadline)), std::optional(4));
    EXPECT_TRUE(velkin::runUntil([&] { return clock.pendingSleeps() == 0; }));
}

TEST(DeadlineTest, TheOperationsExceptionReachesTheCallerOnlyWhenItComesFirst)
{
    FakeClock clock;
    auto throwing = [&clock](std::chrono::milliseconds after) {
        return [&clock, after]() -> QCoro::Task<int> {
            co_await clock.sleep(after);
            throw std::runtime_error("capture failed");
        };
    };
    auto early = Deadline::first(clock, 1s, throwing(100ms));
    auto late = Deadline::first(clock, 1s, throwing(2s));
    clock.advance(3s);
    EXPECT_THROW(runAsync(std::move(early)), std::runtime_error);
    EXPECT_EQ(runAsync(std::move(late)), std::nullopt);
}

TEST(DeadlineTest, RacesRealTimeWithTheSystemSleeper)
{
    velkin::ensureCoreApplication();
    velkin::SystemSleeper sleeper;
    QElapsedTimer elapsed;
    elapsed.start();
    const auto fast = runAsync(Deadline::first(sleeper, 2s, [&sleeper]() -> QCoro::Task<int> {
        co_await sleeper.sleep(10ms);
        co_return 1;
    }));
    EXPECT_EQ(fast, std::optional(1));
    EXPECT_LT(elapsed.elapsed(), 1500);

    // An operation that would take far longer: the time limit ends the wait,
    // and the operation, woken here so the test leaves nothing behind, ends.
    velkin::CancelToken stop;
    elapsed.restart();
    const auto slow = runAsync(Deadline::first(sleeper, 30ms, [&sleeper, stop]() -> QCoro::Task<int> {
        co_await sleeper.sleep(60s, stop);
        co_return 2;
    }));
    EXPECT_EQ(slow, std::nullopt);
    EXPECT_GE(elapsed.elapsed(), 29);
    stop.cancel();
    QCoreApplication::processEvents();
}
