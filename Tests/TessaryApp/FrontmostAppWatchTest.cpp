/*
 * Drives FrontmostAppWatch with a process id that the tests set in `front` and a fixed list of two
 * apps, the browser and this application. The watch reads `front` on a short timer or when told
 * that the active window changed, and looks the id up in the list. The tests tell apart
 * frontmost(), the app in front now, and currentTarget(), the last app in front other than this
 * one.
 */
#include "TessaryApp/FrontmostAppWatch.h"

#include "TestSupport/RunAsync.h"

#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

constexpr qint32 ownPid = 10;

const ComputerApp browser { QStringLiteral("Firefox"), QStringLiteral("firefox-esr"), 20 };
const ComputerApp ownApp { QStringLiteral("Velkin"), QStringLiteral("Velkin"), ownPid };
const ActTarget browserTarget { QStringLiteral("Firefox"), QStringLiteral("firefox-esr") };

class FrontmostAppWatchTest : public ::testing::Test {
protected:
    void SetUp() override { ensureCoreApplication(); }

    // The lambda reads `front` anew at each call, so a test switches apps by assigning it. The 5
    // ms interval keeps the waits short.
    std::unique_ptr<FrontmostAppWatch> watch()
    {
        return std::make_unique<FrontmostAppWatch>(
            FrontmostAppWatch::Dependencies {
                [this] { return front; },
                []() -> QCoro::Task<QList<ComputerApp>> { co_return QList<ComputerApp> { browser, ownApp }; },
                ownPid },
            FrontmostAppWatch::Config { std::chrono::milliseconds(5) });
    }

    std::optional<qint32> front;
};

TEST_F(FrontmostAppWatchTest, WhileThisApplicationIsInFrontATurnActsInTheAppBeforeIt)
{
    front = browser.pid;
    auto watching = watch();
    watching->start();
    // The browser has to be seen in front before the switch, or there would be no earlier app to
    // keep as the target.
    ASSERT_TRUE(runUntil([&] { return watching->currentTarget() == browserTarget; }));

    front = ownPid;
    ASSERT_TRUE(runUntil([&] { return watching->frontmost() == ownApp; }));
    EXPECT_EQ(watching->currentTarget(), browserTarget);

    // An app that the driver does not know leaves the last other app.
    front = 99;
    // 99 matches neither 20 nor 10, so frontmost() becomes empty while the target stays.
    ASSERT_TRUE(runUntil([&] { return !watching->frontmost(); }));
    EXPECT_EQ(watching->currentTarget(), browserTarget);
}

TEST_F(FrontmostAppWatchTest, WithOnlyThisApplicationEverInFrontThereIsNoTarget)
{
    front = ownPid;
    auto watching = watch();
    watching->start();
    ASSERT_TRUE(runUntil([&] { return watching->frontmost() == ownApp; }));
    EXPECT_EQ(watching->currentTarget(), std::nullopt);
}

// While the window manager announces each new active window, the front app
// is read only when it does; once it stops, the timer reads it again.
TEST_F(FrontmostAppWatchTest, WhileTheActiveWindowIsAnnouncedTheFrontAppIsReadOnlyThen)
{
    front = browser.pid;
    auto watching = watch();
    watching->setAnnouncesActiveWindow(true);
    watching->start();
    // No window has been announced yet, so this first reading has to come from start() itself.
    ASSERT_TRUE(runUntil([&] { return watching->frontmost() == browser; }));

    front = ownPid;
    // 50 ms is ten timer intervals, enough for a timer that still read `front` to notice the
    // change.
    QTest::qWait(50);
    EXPECT_EQ(watching->frontmost(), browser);
    watching->activeWindowChanged();
    EXPECT_TRUE(runUntil([&] { return watching->frontmost() == ownApp; }));

    watching->setAnnouncesActiveWindow(false);
    front = browser.pid;
    // activeWindowChanged() is not called here, so only the timer can bring the browser back.
    EXPECT_TRUE(runUntil([&] { return watching->frontmost() == browser; }));
}

} // namespace
} // namespace velkin
