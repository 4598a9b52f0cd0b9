#include "Core/Support/SharedTask.h"

#include "Core/Support/Error.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using velkin::FakeClock;
using velkin::runAsync;
using velkin::SharedTask;

namespace {

QCoro::Task<QStringList> collect(SharedTask<QStringList> shared, std::vector<QStringList>& results)
{
    auto value = co_await shared;
    results.push_back(value);
    co_return value;
}

} // namespace

TEST(SharedTaskTest, EveryWaiterGetsItsOwnCopyBeforeAndAfterTheEnd)
{
    FakeClock clock;
    int runs = 0;
    auto shared = SharedTask<QStringList>::start([&clock, &runs]() -> QCoro::Task<QStringList> {
        ++runs;
        co_await clock.sleep(1s);
        co_return QStringList { QStringLiteral("a"), QStringLiteral("b") };
    });
    std::vector<QStringList> results;
    collect(shared, results);
    collect(shared, results);
    EXPECT_FALSE(shared.isFinished());

    clock.advance(1s);
    EXPECT_TRUE(shared.isFinished());
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(runAsync(collect(shared, results)), QStringList({ QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(results.size(), 3u);
    for (const auto& result : results)
        EXPECT_EQ(result, results.front());
    EXPECT_EQ(runs, 1);
}

TEST(SharedTaskTest, TheExceptionReachesEveryWaiter)
{
    FakeClock clock;
    SharedTask<void> shared([](FakeClock& clock) -> QCoro::Task<void> {
        co_await clock.sleep(1s);
        throw velkin::Error(QStringLiteral("Loading failed."));
    }(clock));
    auto waiter = [](SharedTask<void> shared) -> QCoro::Task<QString> {
        try {
            co_await shared;
        } catch (const velkin::Error& error) {
            co_return error.message();
        }
        co_return QString();
    };
    auto first = waiter(shared);
    auto second = waiter(shared);
    clock.advance(1s);
    EXPECT_EQ(runAsync(std::move(first)), QStringLiteral("Loading failed."));
    EXPECT_EQ(runAsync(std::move(second)), QStringLiteral("Loading failed."));
    EXPECT_EQ(runAsync(waiter(shared)), QStringLiteral("Loading failed.")) << "also after the end";
}
