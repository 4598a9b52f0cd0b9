#include "Core/Support/SaveRetry.h"

#include "TestSupport/FakeClock.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <thread>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A retry whose saves answer the disk's current error, counted.
class SaveRetryTest : public ::testing::Test {
protected:
    SaveRetryTest()
    {
        ensureCoreApplication();
        QObject::connect(&retry, &SaveRetry::failed, [this](const SaveFailure& failure) { failed.append(failure); });
        QObject::connect(&retry, &SaveRetry::recovered, [this] { ++recovered; });
    }

    DataFile::WriteResult outcome() const { return { QStringLiteral("/data/chats.json"), disk }; }

    int disk = 0;
    int saves = 0;
    QList<SaveFailure> failed;
    int recovered = 0;
    LogCapture log;
    FakeClock clock;
    SaveRetry retry { { SavedData::Chats,
                          [this] {
                              ++saves;
                              retry.settle(outcome());
                          },
                          &clock },
        { 10s } };
};

// A full disk fails every save the same way: the log hears of it once, the
// listener of every failed save, and the whole state is saved again every
// interval until it works; a second kind of failure is logged too. The
// first save that works ends the retries and is told once.
TEST_F(SaveRetryTest, FailuresAreLoggedOncePerKindAndRetriedUntilASaveWorks)
{
    disk = ENOSPC;
    retry.settle(outcome());
    retry.settle(outcome());
    EXPECT_TRUE(retry.isFailing());
    ASSERT_EQ(failed.size(), 2);
    EXPECT_EQ(failed.first(),
        (SaveFailure { SavedData::Chats, QStringLiteral("/data/chats.json"), ENOSPC }));
    ASSERT_EQ(log.lines().size(), 1) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("/data/chats.json")));
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("No space left on device")));

    clock.advance(9s);
    EXPECT_EQ(saves, 0) << "a retry waits the whole interval";
    clock.advance(1s);
    EXPECT_EQ(saves, 1);
    clock.advance(10s);
    EXPECT_EQ(saves, 2) << "and comes again while saves fail";

    disk = EROFS;
    clock.advance(10s);
    EXPECT_EQ(saves, 3);
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().last().contains(QStringLiteral("Read-only file system")));

    disk = 0;
    clock.advance(10s);
    EXPECT_EQ(saves, 4);
    EXPECT_FALSE(retry.isFailing());
    EXPECT_EQ(recovered, 1);
    ASSERT_EQ(log.lines().size(), 3);
    EXPECT_TRUE(log.lines().last().contains(QStringLiteral("works again")));
    clock.advance(60s);
    EXPECT_EQ(saves, 4) << "no retry once saving works";
    EXPECT_EQ(clock.pendingSleeps(), 0);

    // A success that ends no failure says nothing.
    retry.settle(outcome());
    EXPECT_EQ(recovered, 1);
    EXPECT_EQ(log.lines().size(), 3);
}

// A store saving on another thread hands the outcome over; it is acted on in
// the retry's own thread.
TEST_F(SaveRetryTest, AnOutcomeFromAnotherThreadIsActedOnInTheRetrysThread)
{
    disk = EIO;
    std::thread saver([this] { retry.settle(outcome()); });
    saver.join();
    EXPECT_TRUE(failed.isEmpty()) << "not on the saver's thread";
    EXPECT_TRUE(runUntil([&] { return failed.size() == 1; }));
    EXPECT_TRUE(retry.isFailing());
}

} // namespace
} // namespace velkin
