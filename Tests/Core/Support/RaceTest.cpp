#include "Core/Support/Race.h"

#include "Core/Support/Error.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;
using velkin::FakeClock;
using velkin::runAsync;

namespace {

// An operation that answers `value` after `delay` of virtual time and
// records, through its capture, that it ran to its end.
auto answerAfter(FakeClock& clock, std::chrono::milliseconds delay, QString value, std::shared_ptr<int> finished)
{
    return [&clock, delay, value, finished]() -> QCoro::Task<QString> {
        co_await clock.sleep(delay);
        ++*finished;
        co_return value;
    };
}

} // namespace

TEST(RaceTest, TheFirstToEndWinsInEitherOrderAndTheLoserRunsToItsEnd)
{
    struct Case {
        std::chrono::milliseconds first;
        std::chrono::milliseconds second;
        QString winner;
    };
    const Case cases[] = {
        { 1s, 3s, QStringLiteral("first") },
        { 3s, 1s, QStringLiteral("second") },
    };
    for (const auto& c : cases) {
        FakeClock clock;
        auto finished = std::make_shared<int>(0);
        std::weak_ptr<int> captures = finished;
        auto race = velkin::Race::first(answerAfter(clock, c.first, QStringLiteral("first"), finished),
                                        answerAfter(clock, c.second, QStringLiteral("second"), finished));
        finished.reset(); // from here on only the operations own it

        clock.advance(1s);
        ASSERT_TRUE(race.isReady());
        EXPECT_EQ(runAsync(std::move(race)), c.winner);
        EXPECT_EQ(*captures.lock(), 1) << "the loser's captures stay alive while it runs";

        clock.advance(2s);
        EXPECT_TRUE(captures.expired()) << "the loser ended and released what it owned";
    }
}

TEST(RaceTest, AnOperationThatEndsAtOnceWinsWithoutSuspending)
{
    FakeClock clock;
    auto race = velkin::Race::first([]() -> QCoro::Task<int> { co_return 7; },
                                    [&clock]() -> QCoro::Task<int> {
                                        co_await clock.sleep(1s);
                                        co_return 8;
                                    });
    ASSERT_TRUE(race.isReady());
    EXPECT_EQ(runAsync(std::move(race)), 7);
    clock.advance(1s); // the loser's late value changes nothing
}

TEST(RaceTest, TheWinnersExceptionReachesTheCallerAndALateOneIsDropped)
{
    FakeClock clock;
    auto failing = [&clock](std::chrono::milliseconds delay) {
        return [&clock, delay]() -> QCoro::Task<int> {
            co_await clock.sleep(delay);
            throw velkin::Error(QStringLiteral("The lookup failed."));
        };
    };
    auto succeeding = [&clock](std::chrono::milliseconds delay) {
        return [&clock, delay]() -> QCoro::Task<int> {
            co_await clock.sleep(delay);
            co_return 1;
        };
    };

    auto failsFirst = velkin::Race::first(failing(1s), succeeding(2s));
    auto succeedsFirst = velkin::Race::first(failing(2s), succeeding(1s));
    clock.advance(2s);
    EXPECT_THROW(runAsync(std::move(failsFirst)), velkin::Error);
    EXPECT_EQ(runAsync(std::move(succeedsFirst)), 1);
}
