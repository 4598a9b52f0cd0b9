#include "Core/Contracts/ComputerDriving.h"

#include "Core/Computer/ComputerError.h"

#include "TestSupport/FakeComputerDriving.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(ComputerDrivingTest, ConveniencesGoThroughTheDriversOwnOperations)
{
    FakeComputerDriving fake;
    fake.runningApps
        = { ComputerApp { .name = QStringLiteral("Notes"), .pid = 42, .windowTitles = { QStringLiteral("Groceries") } } };
    fake.respond = [](const ComputerAction& action, const ComputerActor&) -> std::optional<ComputerState> {
        const auto* read = std::get_if<ComputerAction::Read>(&action.value);
        return ComputerState { .app = read ? read->app : QString() };
    };
    ComputerDriving& driver = fake;
    const QUuid chat = QUuid::createUuid();

    const QList<ComputerApp> apps = runAsync(driver.apps());
    EXPECT_EQ(fake.appRequests, QList<bool> { false });
    ASSERT_EQ(apps.size(), 1);
    EXPECT_TRUE(apps[0].windowTitles.isEmpty());

    const auto state
        = runAsync(driver.state(QStringLiteral("Notes"), std::nullopt, ComputerActor::wozzle(chat), {}));
    ASSERT_EQ(fake.performed.size(), 1);
    EXPECT_EQ(fake.performed[0].action,
        (ComputerAction { ComputerAction::Read { QStringLiteral("Notes"), std::nullopt } }));
    EXPECT_EQ(fake.performed[0].actor, ComputerActor::wozzle(chat));
    ASSERT_TRUE(state);
    EXPECT_EQ(state->app, QStringLiteral("Notes"));

    // A driver that keeps nothing per task ends one at once.
    runAsync(driver.endTask(ComputerActor::buddy()));
    EXPECT_EQ(fake.performed.size(), 1);
}

TEST(ComputerDrivingTest, ReadingFailuresReachTheCaller)
{
    FakeComputerDriving fake;
    fake.respond = [](const ComputerAction&, const ComputerActor&) -> std::optional<ComputerState> {
        throw ComputerError(ComputerError::AppNotRunning { QStringLiteral("Notes") });
    };
    ComputerDriving& driver = fake;
    try {
        runAsync(driver.state(QStringLiteral("Notes"), QStringLiteral("Groceries"), ComputerActor::buddy(), {}));
        FAIL() << "the reading should fail";
    } catch (const ComputerError& error) {
        EXPECT_EQ(error, ComputerError(ComputerError::AppNotRunning { QStringLiteral("Notes") }));
    }
}
