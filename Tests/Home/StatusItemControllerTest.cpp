/*
 * Drives StatusItemController through a fake tray and checks what a plain click does, what the two
 * menus offer and what is logged. Each test builds the controller with the fixture, installs it,
 * then works the fake and reads the counters that the callbacks raise. The onboarding flag is read
 * through a callback, so a test can flip it after installing.
 */
#include "Home/Notch/StatusItemController.h"

#include "Core/Support/Log.h"
#include "TestSupport/FakeStatusTray.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

class StatusItemControllerTest : public ::testing::Test {
protected:
    // The tray moves into the controller's dependencies and the fixture keeps only a borrowed
    // pointer, so a test may use `tray` after this call and while the returned controller lives.
    StatusItemController make()
    {
        auto owned = std::make_unique<FakeStatusTray>();
        // Taken before the move below, which leaves `owned` null.
        tray = owned.get();
        return StatusItemController({
            .tray = std::move(owned),
            .onOpenHome = [this] { ++homeToggles; },
            .isIntroRunning = [this] { return introRunning; },
            .openSettings = [this] { ++settingsShown; },
            .quit = [this] { ++quits; },
        });
    }

    FakeStatusTray* tray = nullptr;
    bool introRunning = false;
    int homeToggles = 0;
    int settingsShown = 0;
    int quits = 0;
};

TEST_F(StatusItemControllerTest, AClickTogglesHomeAndDuringOnboardingOffersOnlyQuit)
{
    LogCapture log;
    StatusItemController controller = make();
    controller.install();
    EXPECT_EQ(tray->accessibleName, QStringLiteral("Velkin"));
    EXPECT_EQ(log.lines(Log::panel()), QStringList { QStringLiteral("Status item installed") });

    tray->click();
    tray->click();
    EXPECT_EQ(homeToggles, 2);
    EXPECT_EQ(tray->menus, 0);

    introRunning = true;
    tray->click();
    EXPECT_EQ(homeToggles, 2) << "home stays shut while onboarding runs";
    ASSERT_EQ(tray->menu.size(), 1);
    EXPECT_EQ(tray->menu[0].title, QStringLiteral("Quit Velkin"));
    EXPECT_EQ(tray->menu[0].shortcut, QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Run by hand: the count of 1 that follows also shows that opening the menu did not quit by
    // itself.
    tray->menu[0].action();
    EXPECT_EQ(quits, 1);
}

// A Linux desktop has no application menu or dock: the context click offers
// the settings and Quit at all times, onboarding or not, and the plain click
// keeps its job.
TEST_F(StatusItemControllerTest, TheContextMenuAlwaysOffersTheSettingsAndQuit)
{
    StatusItemController controller = make();
    controller.install();
    for (const bool onboarding : { false, true }) {
        introRunning = onboarding;
        ASSERT_EQ(tray->contextMenu.size(), 2);
        EXPECT_EQ(tray->contextMenu[0].title, QStringLiteral("Settings\u2026"));
        EXPECT_EQ(tray->contextMenu[0].shortcut, QKeySequence(Qt::CTRL | Qt::Key_Comma));
        EXPECT_EQ(tray->contextMenu[1].title, QStringLiteral("Quit Velkin"));
        EXPECT_EQ(tray->contextMenu[1].shortcut, QKeySequence(Qt::CTRL | Qt::Key_Q));
        for (const StatusMenuItem& item : std::as_const(tray->contextMenu))
            item.action();
    }
    // Two passes ran both actions once each, so either count is 2.
    EXPECT_EQ(settingsShown, 2);
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(homeToggles, 0);
    EXPECT_EQ(tray->menus, 0);
}

TEST_F(StatusItemControllerTest, WithoutATrayItSaysSoAndStillAnswersClicks)
{
    LogCapture log;
    StatusItemController controller = make();
    // Set between the two calls: make() creates the fake, and install() logs according to whether
    // there is a tray.
    tray->hasTray = false;
    controller.install();
    EXPECT_EQ(log.lines(Log::panel()),
        QStringList { QStringLiteral("The desktop has no tray: the status item shows once one appears") });

    tray->click();
    EXPECT_EQ(homeToggles, 1);
}

} // namespace
} // namespace velkin
