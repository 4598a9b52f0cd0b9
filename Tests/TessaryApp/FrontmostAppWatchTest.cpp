#include "TessaryApp/FrontmostAppWatch.h"

#include "TestSupport/RunAsync.h"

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
    ASSERT_TRUE(runUntil([&] { return watching->currentTarget() == browserTarget; }));

    front = ownPid;
    ASSERT_TRUE(runUntil([&] { return watching->frontmost() == ownApp; }));
    EXPECT_EQ(watching->currentTarget(), browserTarget);

    // An app that the driver does not know leaves the last other app.
    front = 99;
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

} // namespace
} // namespace velkin
