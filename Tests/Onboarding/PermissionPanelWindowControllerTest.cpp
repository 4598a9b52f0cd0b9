/*
 * Runs the window side of the permission panel against real Qt windows: where the panel hangs,
 * that there is only one, and how the flow's scrim commands reach the ScrimController. The fixture
 * builds a real controller over a scrim with neither a helper folder nor a connected bus, so no
 * other process takes part.
 */
#include "Onboarding/Permissions/PermissionPanelWindowController.h"

#include "Onboarding/Permissions/PermissionPanelModel.h"
#include "Onboarding/Permissions/PermissionPanelWindow.h"
#include "Onboarding/Permissions/ScrimController.h"
#include "SharedUI/ViewModules.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>

#include <gmock/gmock.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;

// Counts by title and visibility over the application's windows, so a second panel left behind is
// noticed even though the controller no longer points to it.
int shownPanels()
{
    int count = 0;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        count += window->isVisible() && window->title() == PermissionPanelWindow::title();
    return count;
}

class PermissionPanelWindowControllerTest : public ::testing::Test {
protected:
    // Done for the suite because the fixture's members, the QML engine among them, are built
    // before a per-test SetUp() would run.
    static void SetUpTestSuite() { ensureQuickApplication(); }

    QQmlEngine m_engine;
    QmlWarnings m_warnings { m_engine };
    FakeClock m_clock;
    ScrimController m_scrim { { QString(), QDBusConnection(u"no bus"_s) } };
    // Declared after the scrim, the engine and the clock it refers to, so that it is destroyed
    // before them.
    PermissionPanelWindowController m_windows { { m_scrim, m_engine, m_clock } };
    PermissionPanelModel m_model;
};

TEST_F(PermissionPanelWindowControllerTest, HangsOnePanelFromTheTopCentreOfTheChosenScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(m_windows.visibleFrame(), std::nullopt);
    // An unknown display falls back to the primary screen instead of failing.
    const auto frame = m_windows.presentPanel(m_model, u"not a display"_s);
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, QRectF(screen.width() / 2.0 - 210, 0, 420, 202));
    ASSERT_TRUE(m_windows.panelWindow());
    // The window is larger than the panel it reports, by 10 points on each side and 8 below: 420 +
    // 20 = 440 and 202 + 8 = 210.
    EXPECT_EQ(m_windows.panelWindow()->geometry(), QRect(screen.width() / 2 - 220, 0, 440, 210));
    EXPECT_EQ(m_windows.visibleFrame(), QRectF(QGuiApplication::primaryScreen()->availableGeometry()));

    m_windows.presentPanel(m_model, std::nullopt);
    EXPECT_EQ(shownPanels(), 1);
    m_windows.removePanel();
    EXPECT_EQ(shownPanels(), 0);
    EXPECT_EQ(m_windows.panelWindow(), nullptr);
    EXPECT_EQ(m_warnings.take(), QStringList());
}

TEST_F(PermissionPanelWindowControllerTest, PassesTheFlowsScrimCommandsOn)
{
    struct Case {
        ScrimCommand command;
        bool up;
        std::optional<quint32> spotlit;
    };
    // The cases run in order on one controller, so each starts from the state the last one left.
    // The fade-out depends on this: it takes the scrim down but keeps 77 as the lit window, which
    // only the later commands replace or clear.
    const Case cases[] = {
        { { ScrimCommand::Dim {} }, true, std::nullopt },
        { { ScrimCommand::Spotlight { 77, 0 } }, true, 77 },
        { { ScrimCommand::FadeOut { 0 } }, false, 77 },
        { { ScrimCommand::TakeOverSpotlighting { 78 } }, true, 78 },
        { { ScrimCommand::TakeOver {} }, true, std::nullopt },
        { { ScrimCommand::Remove {} }, false, std::nullopt },
    };
    for (const Case& c : cases) {
        m_windows.setScrim(c.command);
        EXPECT_EQ(m_windows.isScrimUp(), c.up) << c.command.command.index();
        EXPECT_EQ(m_scrim.spotlitWindow(), c.spotlit) << c.command.command.index();
    }
    EXPECT_FALSE(m_windows.holdScrimAcrossQuit());
}

} // namespace
} // namespace velkin
