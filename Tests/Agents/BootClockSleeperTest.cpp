/*
 * Runs BootClockSleeper in real time: an 80 ms sleep must last at least that long, and an hour's
 * sleep must end within five seconds when its token is cancelled after 20 ms.
 */
#include "Agents/BootClockSleeper.h"

#include "TestSupport/RunAsync.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

TEST(BootClockSleeperTest, ASleepEndsWhenDueOrEarlierWhenWoken)
{
    ensureCoreApplication();
    BootClockSleeper sleeper;
    QElapsedTimer elapsed;
    elapsed.start();
    runAsync(sleeper.sleep(80ms));
    EXPECT_GE(elapsed.elapsed(), 80);

    CancelToken wake;
    QTimer::singleShot(20ms, [wake] { wake.cancel(); });
    elapsed.restart();
    runAsync(sleeper.sleep(1h, wake));
    EXPECT_LT(elapsed.elapsed(), 5000);
}

} // namespace
} // namespace velkin
