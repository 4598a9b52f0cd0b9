#include "Home/Notch/NotchWindowManager.h"

#include "NotchStateFixture.h"

#include "Core/HomeLayout/GeometryPrinters.h"
#include "Core/Support/Log.h"
#include "TestSupport/FakeClickMonitoring.h"
#include "TestSupport/FakeNotchDesktop.h"
#include "TestSupport/FakeNotchPanel.h"
#include "TestSupport/LogCapture.h"

#include <algorithm>
#include <map>

using namespace std::chrono_literals;

namespace velkin {
namespace {

// Two screens of 800 x 600 side by side, with panels that remember what the
// manager told them.
class NotchWindowManagerTest : public NotchStateTest {
protected:
    static constexpr quint32 left = 11;
    static constexpr quint32 right = 22;

    static NotchDisplay display(quint32 id, double x)
    {
        const QRectF frame(x, 0, 800, 600);
        return { .displayID = id, .frame = frame, .visibleFrame = frame };
    }

    NotchWindowManagerTest()
    {
        desktop.screens = { display(left, 0), display(right, 800) };
        manager.setOnExpansionChanged([this](bool open) { expansions.append(open); });
    }

    FakeNotchPanel& panel(quint32 id) { return *panels.at(id); }

    // The home frame of a display at the default size.
    QRectF homeFrame(quint32 id) const { return manager.homeGeometry(id)->windowFrame(); }
    static QRectF resting(quint32 id, double x) { return NotchWindowManager::geometry(display(id, x)).restingFrame(); }

    FakeNotchDesktop desktop;
    FakeClickMonitoring clicks;
    std::map<quint32, FakeNotchPanel*> panels;
    bool reducesMotion = false;
    bool quickPeekOn = true;
    QList<bool> expansions;
    NotchWindowManager manager { {
        .model = model,
        .desktop = desktop,
        .makePanel =
            [this](const NotchPanelSetup& setup) {
                auto made = std::make_unique<FakeNotchPanel>(setup);
                panels[setup.displayID] = made.get();
                return made;
            },
        .clock = clock,
        .sleeper = clock,
        .outsideClicks = &clicks,
        .reducesMotion = [this] { return reducesMotion; },
        .isQuickPeekOn = [this] { return quickPeekOn; },
    } };
};

TEST_F(NotchWindowManagerTest, EveryScreenHasAPanelAsScreensComeAndGo)
{
    LogCapture log;
    manager.install();
    EXPECT_EQ(panel(left).frame(), resting(left, 0));
    EXPECT_EQ(panel(right).frame(), resting(right, 800));
    EXPECT_TRUE(panel(left).isShown && panel(right).isShown);

    panels.clear();
    desktop.change({ display(left, 0), display(right, 800), display(33, 1600) });
    EXPECT_EQ(panels.size(), 3u);
    panels.clear();
    desktop.change({ display(right, 0) });
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(panel(right).frame(), resting(right, 0)) << "the panel hangs from its screen's new place";

    EXPECT_EQ(log.lines(Log::panel()).filter(QStringLiteral("Notch windows")),
        (QStringList { QStringLiteral("Notch windows: 2"), QStringLiteral("Notch windows: 3"),
            QStringLiteral("Notch windows: 1") }));
}

// A card belongs to the screen it drops from: screens that come or go fold
// it away at once, the text box's draft stays, and without any screen
// nothing shows at all.
TEST_F(NotchWindowManagerTest, CardsFoldAwayAsScreensChangeAndNothingShowsWithoutAScreen)
{
    manager.install();
    ASSERT_TRUE(manager.showNotice(NotchNotice::muted()));
    desktop.change({ display(left, 0), display(right, 800), display(33, 1600) });
    EXPECT_FALSE(model.isNoticeShown());

    manager.openTextBox(33);
    model.setTextDraft(QStringLiteral("unsent"));
    desktop.change({ display(left, 0) });
    advance(170);
    EXPECT_TRUE(model.textBox().isClosed());
    EXPECT_EQ(model.textDraft(), QStringLiteral("unsent"));

    desktop.change({});
    EXPECT_FALSE(manager.showNotice(NotchNotice::muted()));
    manager.openTextBox();
    manager.expand(std::nullopt);
    EXPECT_FALSE(model.isNoticeShown());
    EXPECT_TRUE(model.textBox().isClosed());
    EXPECT_FALSE(model.isExpanded());

    desktop.change({ display(right, 0) });
    EXPECT_TRUE(manager.showNotice(NotchNotice::muted()));
    EXPECT_EQ(model.noticeDisplayID(), right);
}

TEST_F(NotchWindowManagerTest, HomeOpensOutOfOneNotchAndFoldsBackAfterItsClosingPhase)
{
    manager.install();
    manager.expand(right);
    ASSERT_TRUE(model.isExpanded());
    EXPECT_EQ(model.expandedDisplayID(), right);
    EXPECT_EQ(panel(right).frame(), homeFrame(right));
    EXPECT_EQ(homeFrame(right).top() + homeFrame(right).height(), 600) << "hangs from the top edge";
    EXPECT_EQ(panel(right).level(), NotchPanelLevel::Home);
    EXPECT_TRUE(panel(right).isKey());
    EXPECT_EQ(panel(left).frame(), resting(left, 0));
    EXPECT_TRUE(desktop.monitorsKeys());
    EXPECT_TRUE(clicks.isRunning);

    manager.collapse();
    EXPECT_FALSE(model.isExpanded());
    EXPECT_FALSE(desktop.monitorsKeys());
    EXPECT_FALSE(clicks.isRunning);
    EXPECT_EQ(desktop.deactivations, 1);
    EXPECT_EQ(panel(right).frame(), homeFrame(right)) << "home keeps its frame while it folds";
    advance(120);
    EXPECT_EQ(panel(right).frame(), resting(right, 800));
    EXPECT_EQ(panel(right).level(), NotchPanelLevel::Notch);
    EXPECT_FALSE(panel(right).allowsKey());
    EXPECT_EQ(expansions, (QList<bool> { true, false }));
}

// Home closing hands its own keyboard on to another program, but leaves it
// with a window of ours that took it (the settings over home).
TEST_F(NotchWindowManagerTest, HomeClosingHandsOnlyItsOwnKeyboardOn)
{
    manager.install();
    manager.expand(right);
    // The settings took the keyboard.
    panel(right).hasKey = false;
    manager.collapse();
    EXPECT_EQ(desktop.deactivations, 0);
}

// A window manager may drop home's request for the keyboard: home asks again
// every half second, three times in all, and once that fails it stays open
// and says so.
TEST_F(NotchWindowManagerTest, HomeAsksAgainForAKeyboardItDidNotGetAndSaysSoAtLast)
{
    const struct {
        int refusals;
        bool hasKey;
    } cases[] = { { 1, true }, { 2, true }, { 3, false } };
    manager.install();
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.refusals);
        panel(left).refusals = testCase.refusals;
        panel(left).keyAsks = 0;
        LogCapture log;
        manager.expand(left);
        advance(1500);
        EXPECT_TRUE(model.isExpanded());
        EXPECT_EQ(panel(left).hasKey, testCase.hasKey);
        EXPECT_EQ(panel(left).keyAsks, std::min(testCase.refusals + 1, 3));
        EXPECT_EQ(log.lines(Log::panel()).filter(QStringLiteral("could not become key")),
            testCase.hasKey ? QStringList()
                            : QStringList { QStringLiteral("Home could not become key; it is readable but not typeable") });
        manager.collapse();
        advance(500);
    }
}

TEST_F(NotchWindowManagerTest, LessMotionAndAnotherDisplayCloseAtOnce)
{
    manager.install();
    manager.expand(left);
    manager.expand(right);
    EXPECT_EQ(panel(left).frame(), resting(left, 0)) << "home moved without folding";
    EXPECT_EQ(panel(right).frame(), homeFrame(right));

    reducesMotion = true;
    manager.toggle(std::nullopt);
    EXPECT_EQ(panel(right).frame(), resting(right, 800));

    desktop.mouse = QPointF(1000, 599);
    manager.toggle(std::nullopt);
    EXPECT_EQ(model.expandedDisplayID(), right) << "under the pointer";
}

TEST_F(NotchWindowManagerTest, WhileSuppressedHomeStaysShutAndMenusLiftAboveIt)
{
    manager.install();
    int refused = 0;
    manager.setOnSuppressedOpen([&] { ++refused; });
    manager.expand(left);
    manager.setSuppressed(true);
    EXPECT_FALSE(model.isExpanded());
    manager.expand(left);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(model.isExpanded());

    manager.setSuppressed(false);
    manager.expand(left);
    desktop.menu(false);
    desktop.menu(true);
    EXPECT_EQ(panel(left).level(), NotchPanelLevel::UnderSystemUI) << "an unmatched close never goes below 0";
    clicks.stream.push(QPointF(5, 5));
    EXPECT_TRUE(model.isExpanded()) << "a click that closes our menu is the menu's";
    desktop.menu(false);
    EXPECT_EQ(panel(left).level(), NotchPanelLevel::Home);
    clicks.stream.push(QPointF(5, 5));
    EXPECT_FALSE(model.isExpanded());
}

// Home stays open under our settings, a dialog or a menu, which take the
// keyboard; once the last of them goes, home takes it back, and a closing
// one under another still open leaves it where it is.
TEST_F(NotchWindowManagerTest, HomeTakesTheKeyboardBackWhenTheLastWindowOverItGoes)
{
    manager.install();
    manager.expand(left);
    const auto systemPanel = model.callbacks().onSystemPanel;
    systemPanel(true);
    desktop.menu(true);
    panel(left).hasKey = false;
    systemPanel(false);
    EXPECT_FALSE(panel(left).hasKey) << "the menu is still open over home";
    desktop.menu(false);
    EXPECT_TRUE(panel(left).hasKey);
    EXPECT_TRUE(model.isExpanded());

    // A keyboard the window manager handed on after the settings went to
    // the program behind is asked for again; while the settings are up
    // home leaves it to them.
    systemPanel(true);
    panel(left).hasKey = false;
    panel(left).refusals = panel(left).keyAsks + 1;
    systemPanel(false);
    EXPECT_FALSE(panel(left).hasKey);
    advance(500);
    EXPECT_TRUE(panel(left).hasKey);
    systemPanel(true);
    panel(left).hasKey = false;
    const int asked = panel(left).keyAsks;
    advance(1500);
    EXPECT_EQ(panel(left).keyAsks, asked) << "home took the keyboard from the settings over it";
    systemPanel(false);

    manager.collapse();
    panel(left).hasKey = false;
    systemPanel(true);
    systemPanel(false);
    EXPECT_FALSE(panel(left).hasKey) << "closed, home takes nothing";
}

// F6 lends the keyboard to the pane that takes it (the agent dock), and home
// leaves it there; once the pane gives it back, home takes it, asking again
// when the window manager handed it to the program behind meanwhile.
TEST_F(NotchWindowManagerTest, HomeLendsTheKeyboardToThePaneF6ReachesAndTakesItBack)
{
    bool paneTakes = false;
    manager.setOnNextPane([&] { return paneTakes; });
    manager.install();
    // Home's first ask is dropped: it would ask again in half a second.
    panel(left).refusals = 1;
    manager.expand(left);
    EXPECT_FALSE(desktop.press(Qt::Key_F6, {}, {})) << "no pane took it";
    paneTakes = true;
    EXPECT_TRUE(desktop.press(Qt::Key_F6, {}, {}));
    advance(1500);
    EXPECT_EQ(panel(left).keyAsks, 1) << "home took the keyboard from the pane";

    panel(left).refusals = 2;
    manager.takeKeyboard();
    EXPECT_FALSE(panel(left).hasKey);
    advance(500);
    EXPECT_TRUE(panel(left).hasKey);
}

TEST_F(NotchWindowManagerTest, OpenHomeTakesTypingButLeavesFocusedFieldsAndShortcutsAlone)
{
    manager.install();
    EXPECT_FALSE(desktop.press(Qt::Key_H, {}, QStringLiteral("h"))) << "nothing watches while home is shut";
    manager.expand(left);

    EXPECT_FALSE(desktop.press(Qt::Key_H, Qt::ControlModifier, QStringLiteral("\x08")));
    desktop.fieldHasFocus = true;
    EXPECT_FALSE(desktop.press(Qt::Key_H, {}, QStringLiteral("h")));
    desktop.fieldHasFocus = false;
    // On a button or a row the keyboard reached, a space presses it; letters
    // still start a message.
    desktop.controlFocused = true;
    EXPECT_FALSE(desktop.press(Qt::Key_Space, {}, QStringLiteral(" ")));
    EXPECT_TRUE(desktop.press(Qt::Key_H, Qt::ShiftModifier, QStringLiteral("H")));
    desktop.controlFocused = false;
    EXPECT_TRUE(desktop.press(Qt::Key_I, {}, QStringLiteral("i")));
    EXPECT_EQ(model.composerMode(), NotchState::ComposerMode::Text);
    EXPECT_EQ(model.draft(), QStringLiteral("Hi"));

    EXPECT_FALSE(desktop.scroll({ .dx = -50, .isPrecise = true, .began = true })) << "only the suggestions swipe";

    desktop.otherApplicationActivated();
    EXPECT_FALSE(model.isExpanded());
}

// A Return that comes after the letters but before the composer's field
// has the keyboard sends the draft, once; Shift breaks its line. The field,
// or a control the user reached, keeps its own Return, and the voice form
// leaves it alone.
TEST_F(NotchWindowManagerTest, AReturnBeforeTheFieldHasTheKeyboardIsTheFields)
{
    manager.install();
    manager.expand(left);
    EXPECT_FALSE(desktop.press(Qt::Key_Return, {}, QStringLiteral("\r"))) << "the voice form's Return";

    EXPECT_TRUE(desktop.press(Qt::Key_H, Qt::ShiftModifier, QStringLiteral("H")));
    EXPECT_TRUE(desktop.press(Qt::Key_Return, Qt::ShiftModifier, QStringLiteral("\r")));
    EXPECT_TRUE(desktop.press(Qt::Key_I, {}, QStringLiteral("i")));
    desktop.controlFocused = true;
    EXPECT_FALSE(desktop.press(Qt::Key_Return, {}, QStringLiteral("\r")));
    desktop.controlFocused = false;
    desktop.fieldHasFocus = true;
    EXPECT_FALSE(desktop.press(Qt::Key_Return, {}, QStringLiteral("\r")));
    desktop.fieldHasFocus = false;
    EXPECT_TRUE(submitter->submissions.isEmpty());

    EXPECT_TRUE(desktop.press(Qt::Key_Return, {}, QStringLiteral("\r")));
    ASSERT_EQ(submitter->submissions.size(), 1);
    EXPECT_EQ(submitter->submissions[0].text, QStringLiteral("H\ni"));
    EXPECT_EQ(model.draft(), QString());
    EXPECT_EQ(model.composerMode(), NotchState::ComposerMode::Voice);
}

TEST_F(NotchWindowManagerTest, OnTheSuggestionsPageArrowsAndSideSwipesTurnTheCards)
{
    using namespace Qt::StringLiterals;
    manager.install();
    manager.expand(left);
    const QUuid agent = show(fixture::agentChat({}, fixture::profile(u"Vuv"_s)));
    const QList<QUuid> cards = suggestions->replaceBatch(agent, { u"One"_s, u"Two"_s, u"Three"_s });
    model.openSuggestions();
    const auto current = [&] { return model.currentSuggestion().value().id; };

    EXPECT_FALSE(desktop.press(Qt::Key_Right, Qt::ShiftModifier, {}));
    EXPECT_TRUE(desktop.press(Qt::Key_Right, {}, {}));
    EXPECT_EQ(current(), cards[1]);
    EXPECT_TRUE(desktop.press(Qt::Key_Left, {}, {}));
    EXPECT_EQ(current(), cards[0]);

    // One gesture moves one card, once its sideways travel reaches 40 points.
    EXPECT_TRUE(desktop.scroll({ .dx = -25, .dy = 2, .isPrecise = true, .began = true }));
    EXPECT_EQ(current(), cards[0]);
    EXPECT_TRUE(desktop.scroll({ .dx = -25, .isPrecise = true }));
    EXPECT_EQ(current(), cards[1]);
    EXPECT_TRUE(desktop.scroll({ .dx = -60, .isPrecise = true, .ended = true }));
    EXPECT_EQ(current(), cards[1]);

    EXPECT_FALSE(desktop.scroll({ .dx = 10, .dy = 30, .isPrecise = true, .began = true })) << "mostly down";
    EXPECT_FALSE(desktop.scroll({ .dx = 80, .isPrecise = true, .isMomentum = true }));
    EXPECT_FALSE(desktop.scroll({ .dx = 80 })) << "a mouse wheel";
    EXPECT_EQ(current(), cards[1]);

    desktop.fieldHasFocus = true;
    EXPECT_FALSE(desktop.press(Qt::Key_Right, {}, {})) << "a focused field keeps its arrows";
}

TEST_F(NotchWindowManagerTest, RestingOnANotchOpensThePeekOrHomeAndLeavingClosesIt)
{
    manager.install();
    panel(right).handlers.onHoverChanged(true);
    advance(100);
    EXPECT_FALSE(model.peekDisplayID());
    advance(100);
    EXPECT_EQ(model.peekDisplayID(), right);
    EXPECT_EQ(panel(right).frame().width(), panel(right).setup.geometry.peekFrame(100).width());
    EXPECT_EQ(panel(right).frame().bottom(), 600) << "the peek hangs from the top edge";

    panel(right).handlers.onHoverChanged(false);
    advance(200);
    panel(right).handlers.onHoverChanged(true);
    advance(500);
    EXPECT_EQ(model.peekDisplayID(), right) << "back within the grace time";
    panel(left).handlers.onHoverChanged(false);
    panel(right).handlers.onHoverChanged(false);
    advance(350);
    EXPECT_FALSE(model.peekDisplayID());
    EXPECT_EQ(panel(right).frame(), resting(right, 800));
    EXPECT_EQ(clock.pendingSleeps(), 0) << "the timer stops once idle";

    quickPeekOn = false;
    panel(left).handlers.onHoverChanged(true);
    advance(200);
    EXPECT_FALSE(model.peekDisplayID());
    EXPECT_EQ(model.expandedDisplayID(), left);
}

} // namespace
} // namespace velkin
