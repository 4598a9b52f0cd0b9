/*
 * Three coroutines compete for one lock and note in a shared log when they enter and leave. The
 * order of the log shows that no two overlap and that they are served in the order they asked.
 */
#include "Computer/AsyncSerial.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

QCoro::Task<void> hold(AsyncSerial& serial, Sleeper& sleeper, QStringList& log, QString name)
{
    // Held until the coroutine ends, so "out" is logged before the next caller gets in.
    auto held = co_await serial.lock();
    log.append(name + QStringLiteral(" in"));
    co_await sleeper.sleep(20ms);
    log.append(name + QStringLiteral(" out"));
}

QCoro::Task<void> three(AsyncSerial& serial, Sleeper& sleeper, QStringList& log)
{
    // A QCoro task runs as soon as it is called, so these three calls fix the queue's order;
    // awaiting the third one first does not change it.
    auto first = hold(serial, sleeper, log, QStringLiteral("a"));
    auto second = hold(serial, sleeper, log, QStringLiteral("b"));
    auto third = hold(serial, sleeper, log, QStringLiteral("c"));
    co_await third;
    co_await first;
    co_await second;
}

TEST(AsyncSerialTest, CallersTakeTurnsInTheOrderTheyArrived)
{
    AsyncSerial serial;
    SystemSleeper sleeper;
    QStringList log;
    // The timers of the sleeps need the application object before they start.
    ensureCoreApplication();
    runAsync(three(serial, sleeper, log));
    EXPECT_EQ(log, (QStringList { QStringLiteral("a in"), QStringLiteral("a out"), QStringLiteral("b in"),
        QStringLiteral("b out"), QStringLiteral("c in"), QStringLiteral("c out") }));
    EXPECT_FALSE(serial.isBusy());
}

} // namespace
} // namespace velkin
