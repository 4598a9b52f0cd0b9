/*
 * Exercises the driver's rules against fakes: an accessibility tree held in maps, a capture, an
 * event poster and a workspace that record what they are asked to do. The fixture describes one
 * app with one window, and a test changes those maps or flags and then performs an action through
 * the helpers. Most tests read first, because an element number means something only after a
 * reading by the same actor. What the driver did is then told from two logs: the tree's writes for
 * accessibility and the poster's events for mouse and keyboard. Time is faked too, either by a
 * sleeper that notes the waits or by a clock the test moves on by hand.
 */
#include "Computer/ComputerDriver.h"
#include "Computer/DriverCopy.h"
#include "Computer/InstantSleeper.h"
#include "Core/Computer/ComputerError.h"
#include "Core/Computer/ComputerNotes.h"
#include "TestSupport/FakeAccessibilityTree.h"
#include "TestSupport/FakeEventPosting.h"
#include "TestSupport/FakeWindowCapturing.h"
#include "TestSupport/FakeWorkspaceOpening.h"
#include "Core/Support/CancelledError.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/StartedTask.h"

#include <gtest/gtest.h>

#include <numeric>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Ordinary elements leave the subrole empty. The fixture sets one for the password field, which
// otherwise has the same role as a plain text field.
NodeAttributes attributes(const QString& role, const QString& title, QRectF frame,
    std::optional<QString> subrole = std::nullopt)
{
    NodeAttributes result;
    result.role = role;
    result.subrole = std::move(subrole);
    result.title = title;
    result.frame = frame;
    return result;
}

// The frame of 640 by 480 is what the screenshot size and the scroll position in the tests are
// derived from. An id of nullopt makes a window that can't be captured.
AccessibilityWindow window(const QString& path, const QString& title, bool focused = false,
    std::optional<quint32> id = 7)
{
    AccessibilityWindow result;
    result.node = FakeAccessibilityTree::node(path);
    result.title = title;
    result.frame = QRectF(0, 0, 640, 480);
    result.isFocused = focused;
    result.isStandard = true;
    result.windowID = id;
    return result;
}

// Notes (pid 100, in front) shows one window with a button, a text field and
// a password field.
class ComputerDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tree.apps = { notes };
        tree.windowsOf[100] = { window(QStringLiteral("w"), QStringLiteral("Inbox (3)"), true) };
        tree.attributesOf[QStringLiteral("w")] = attributes(QStringLiteral("AXWindow"), QStringLiteral("Inbox (3)"),
            QRectF(0, 0, 640, 480));
        tree.attributesOf[QStringLiteral("b")] = attributes(QStringLiteral("AXButton"), QStringLiteral("OK"),
            QRectF(10, 10, 100, 20));
        tree.attributesOf[QStringLiteral("f")] = attributes(QStringLiteral("AXTextField"), QStringLiteral("Name"),
            QRectF(10, 40, 200, 20));
        tree.attributesOf[QStringLiteral("p")] = attributes(QStringLiteral("AXTextField"),
            QStringLiteral("Password"), QRectF(10, 70, 200, 20), QStringLiteral("AXSecureTextField"));
        // The order of the children gives the numbers used throughout: 1 is the button, 2 the text
        // field and 3 the password field. The window itself gets none.
        tree.childrenOf[QStringLiteral("w")] = { QStringLiteral("b"), QStringLiteral("f"), QStringLiteral("p") };
        // The button offers a press and nothing to edit, so a click on it can go through
        // accessibility while setting its value fails.
        tree.capabilitiesOf[QStringLiteral("b")] = NodeCapabilities { { QStringLiteral("AXPress") }, false, false };
        tree.capabilitiesOf[QStringLiteral("f")] = NodeCapabilities { {}, true, true };
        workspace.front = 100;
    }

    // Built on first use, so a test can still choose what the driver sleeps on; changing that
    // pointer afterwards has no effect. The idle time is read through the fixture at every
    // question, so a test may change it at any moment.
    ComputerDriver& driver()
    {
        if (!m_driver) {
            m_driver = std::make_unique<ComputerDriver>(ComputerDriver::Dependencies {
                .tree = tree,
                .capture = capture,
                .poster = poster,
                .workspace = workspace,
                .secondsSinceInput = [this] { return idle; },
                .layout = [] { return KeyCombo::usLayout(); },
                .sleeper = *sleeps,
                .ownBundlePath = QStringLiteral("/opt/velkin"),
                .ownPid = 999,
                .onMissingPermission = [this] { ++missingPermission; },
            });
        }
        return *m_driver;
    }

    // Passes an empty token, so the action can't be cancelled. Tests about cancelling call the
    // driver directly.
    std::optional<ComputerState> perform(ComputerAction action, ComputerActor actor = ComputerActor::buddy())
    {
        return runAsync(driver().perform(std::move(action), std::move(actor), {}));
    }

    // Goes through the same entry as the other actions. The result is unwrapped without a check,
    // as a reading that fails throws instead.
    ComputerState read(ComputerActor actor = ComputerActor::buddy())
    {
        return *perform(ComputerAction { ComputerAction::Read { QStringLiteral("Notes"), std::nullopt } }, actor);
    }

    // Turns the expected error into a value that can be compared. An action that succeeds fails
    // the test here; the Stale returned then is only there to return something. Errors of other
    // types pass straight through.
    ComputerError::Reason failure(ComputerAction action, ComputerActor actor = ComputerActor::buddy())
    {
        try {
            perform(std::move(action), std::move(actor));
        } catch (const ComputerError& error) {
            return error.reason();
        }
        ADD_FAILURE() << "the action did not fail";
        return ComputerError::Stale {};
    }

    // The number is not checked here, so tests can pass ones that don't exist, such as 0 or 4.
    static ComputerAction click(qint64 number, int clicks = 1, MouseButton button = MouseButton::Left)
    {
        return { ComputerAction::Click { QStringLiteral("Notes"), { ClickTarget::Element { number } }, clicks,
            button } };
    }

    // Without a number the text is meant for whatever has the focus.
    static ComputerAction type(std::optional<qint64> number, const QString& text)
    {
        return { ComputerAction::Type { QStringLiteral("Notes"), number, text } };
    }

    // The combination has to parse, since the result is unwrapped unchecked. A key that parses but
    // is not on the layout is turned down later, by the driver.
    static ComputerAction key(QStringView combo)
    {
        return { ComputerAction::Key { QStringLiteral("Notes"), *KeyCombo::parse(combo) } };
    }

    const QUuid agent = QUuid::createUuid();
    ComputerApp notes { QStringLiteral("Notes"), QStringLiteral("org.example.Notes"), 100, true, {}, {} };
    FakeAccessibilityTree tree;
    FakeWindowCapturing capture;
    FakeEventPosting poster;
    FakeWorkspaceOpening workspace;
    InstantSleeper sleeper;
    // What the driver sleeps on; set before its first use.
    Sleeper* sleeps = &sleeper;
    // Seconds since the user last touched the keyboard or mouse: 100 lets actions start at once, 0
    // means someone is busy right now.
    double idle = 100;
    int missingPermission = 0;

private:
    // Declared after the fakes, so it is destroyed before them.
    std::unique_ptr<ComputerDriver> m_driver;
};

TEST_F(ComputerDriverTest, ReadsTheWindowIntoNumberedElementsWithItsScreenshotAndFocus)
{
    // The tree names the focused node by its path, and the reading has to turn that into the
    // element's number, 2.
    tree.focusedIn[100] = QStringLiteral("f");
    const ComputerState state = read();
    EXPECT_EQ(state.windowTitle, QStringLiteral("Inbox (3)"));
    ASSERT_EQ(state.elements.size(), 3);
    EXPECT_EQ(state.elements[0].role, QStringLiteral("button"));
    EXPECT_EQ(state.elements[2].role, QStringLiteral("secure text field"));
    EXPECT_EQ(state.elements[2].index, 3);
    EXPECT_EQ(state.focusedIndex, 2);
    EXPECT_EQ(state.screenshot, QByteArray("jpeg"));
    // 640 by 480 points at two pixels a point.
    EXPECT_EQ(capture.calls, (QList<FakeWindowCapturing::Call> { { 7, QSizeF(1280, 960) } }));
    EXPECT_EQ(state.screenshotSize, QSizeF(1280, 960));
    EXPECT_FALSE(state.note.has_value());
}

TEST_F(ComputerDriverTest, ChoosesTheNamedWindowElseTheFocusedMainStandardOrFirst)
{
    const auto plain = [](const QString& title) {
        // The helper makes standard windows, so the flag is cleared to leave a window with no
        // claim of its own.
        AccessibilityWindow result = window(title, title);
        result.isStandard = false;
        return result;
    };
    AccessibilityWindow focused = plain(QStringLiteral("Focused"));
    focused.isFocused = true;
    AccessibilityWindow main = plain(QStringLiteral("Main"));
    main.isMain = true;
    AccessibilityWindow standard = plain(QStringLiteral("Standard"));
    standard.isStandard = true;
    const AccessibilityWindow first = plain(QStringLiteral("First"));
    // In each case the window to choose stands last, so taking the first one would pass only where
    // there is no other. A name matches in any case and as part of the title, as "inbox" does in
    // "Inbox (3)"; one that matches nothing, or is empty, counts as no name.
    const struct {
        QList<AccessibilityWindow> windows;
        std::optional<QString> name;
        QString chosen;
    } cases[] = {
        { { first, plain(QStringLiteral("Inbox (3)")) }, QStringLiteral("inbox"), QStringLiteral("Inbox (3)") },
        { { first, standard, main, focused }, QStringLiteral("nothing like it"), QStringLiteral("Focused") },
        { { first, standard, main }, std::nullopt, QStringLiteral("Main") },
        { { first, standard }, QString(), QStringLiteral("Standard") },
        { { first }, std::nullopt, QStringLiteral("First") },
    };
    for (const auto& test : cases)
        EXPECT_EQ(ComputerDriver::pick(test.windows, test.name).value().title, test.chosen);
    EXPECT_FALSE(ComputerDriver::pick({}, std::nullopt));
}

TEST_F(ComputerDriverTest, ReadingsWithoutAScreenshotSayWhy)
{
    // A minimised window is not captured; missing capture is reported and
    // calls for permission; an empty capture is tried once more after
    // 0.3 s, a timed-out one is not.
    AccessibilityWindow minimised = window(QStringLiteral("w"), QStringLiteral("Inbox (3)"), true);
    minimised.isMinimized = true;
    tree.windowsOf[100] = { minimised };
    EXPECT_EQ(read().note, ComputerNotes::minimised());
    EXPECT_TRUE(capture.calls.isEmpty());

    tree.windowsOf[100] = { window(QStringLiteral("w"), QStringLiteral("Inbox (3)"), true) };
    capture.permitted = false;
    EXPECT_EQ(read().note, ComputerNotes::noScreenRecording());
    EXPECT_EQ(missingPermission, 1);

    capture.permitted = true;
    // One outcome is used up per attempt, so the retry fails as well.
    capture.outcomes = { WindowCapture::empty(), WindowCapture::empty() };
    sleeper.sleeps.clear();
    const ComputerState retried = read();
    EXPECT_EQ(retried.note, ComputerNotes::noCapture());
    // A missing picture costs only the picture; the elements are still there to act on.
    EXPECT_EQ(retried.elements.size(), 3);
    // Both calls belong to this reading, which also shows that the one without permission never
    // tried to capture.
    EXPECT_EQ(capture.calls.size(), 2);
    EXPECT_EQ(sleeper.sleeps, QList<std::chrono::milliseconds> { 300ms });

    capture.calls.clear();
    capture.outcomes = { WindowCapture::timedOut() };
    EXPECT_EQ(read().note, ComputerNotes::noCapture());
    EXPECT_EQ(capture.calls.size(), 1);

    // Without a window number there is nothing to hand to the capture.
    tree.windowsOf[100] = { window(QStringLiteral("w"), QStringLiteral("Inbox (3)"), true, std::nullopt) };
    EXPECT_EQ(read().note, ComputerNotes::noCapture());
}

TEST_F(ComputerDriverTest, ElementNumbersBelongToTheActorsLatestReadingOfTheApp)
{
    const ComputerActor agent = ComputerActor::wozzle(QUuid::createUuid());
    // Nobody has read the app yet, so even a number that would fit is refused.
    EXPECT_TRUE(std::holds_alternative<ComputerError::Stale>(failure(click(1))));
    read(agent);
    // The other actor's reading gives this one no numbers.
    EXPECT_TRUE(std::holds_alternative<ComputerError::Stale>(failure(click(1))));
    read();
    // Both sides of the valid range, which is 1 to 3 here.
    EXPECT_TRUE(std::holds_alternative<ComputerError::Stale>(failure(click(0))));
    EXPECT_TRUE(std::holds_alternative<ComputerError::Stale>(failure(click(4))));
    // An element that vanished since the reading.
    const NodeAttributes button = tree.attributesOf.take(QStringLiteral("b"));
    EXPECT_TRUE(std::holds_alternative<ComputerError::Stale>(failure(click(1))));
    // Put back, so that the failure further down can only come from the missing window.
    tree.attributesOf.insert(QStringLiteral("b"), button);

    // A window that is gone drops the reading.
    tree.windowsOf[100] = {};
    EXPECT_EQ(read().note, ComputerNotes::noWindows(QStringLiteral("Notes")));
    EXPECT_TRUE(std::holds_alternative<ComputerError::Stale>(failure(click(1))));
    // None of the refused clicks reached the app.
    EXPECT_TRUE(tree.writes.isEmpty());
}

TEST_F(ComputerDriverTest, ASingleClickPressesThroughAccessibilityAndOtherClicksArePosted)
{
    read();
    const ComputerState pressed = *perform(click(1));
    EXPECT_EQ(tree.writes, QStringList { QStringLiteral("AXPress b") });
    EXPECT_TRUE(poster.events.isEmpty());
    EXPECT_FALSE(pressed.note.has_value());

    const ComputerState doubled = *perform(click(1, 2));
    // A press can't express a double click, so it is posted at the middle of the button: 10 + 100
    // / 2 = 60 and 10 + 20 / 2 = 20.
    EXPECT_EQ(poster.events, QStringList { QStringLiteral("click 60,20 left 2") });
    // The note tells the caller that the mouse was used rather than a press.
    EXPECT_EQ(doubled.note, ComputerNotes::pointClick());

    // The press is now refused by the element, and the same click falls back to the mouse.
    tree.failing = { QStringLiteral("b") };
    poster.events.clear();
    perform(click(1));
    EXPECT_EQ(poster.events, QStringList { QStringLiteral("click 60,20 left 1") });

    // A button without a menu action gets a posted right click.
    poster.events.clear();
    perform(click(1, 1, MouseButton::Right));
    EXPECT_EQ(poster.events, QStringList { QStringLiteral("click 60,20 right 1") });
}

// A press that closes its app (a question answered) was done all the same:
// the reading after it says the app quit, and the old numbers are gone.
TEST_F(ComputerDriverTest, AnActionThatClosesItsAppIsDoneAndItsReadingSaysTheAppQuit)
{
    FakeClock clock;
    // This clock moves only when told to, which leaves room to change the world while the driver
    // is waiting.
    sleeps = &clock;
    read();
    StartedTask<std::optional<ComputerState>> pressing(driver().perform(click(1), ComputerActor::buddy(), {}));
    // Once the driver sleeps, the press is done and the reading after it has not begun.
    ASSERT_TRUE(runUntil([&] { return clock.pendingSleeps() == 1; })) << "settling after the press";
    EXPECT_EQ(tree.writes, QStringList { QStringLiteral("AXPress b") });
    // The app goes away in exactly that gap.
    tree.apps.clear();
    clock.advance(ComputerDriver::settleTime);
    ASSERT_TRUE(runUntil([&] { return pressing.isDone(); }));
    const std::optional<ComputerState> after = pressing.result();
    // An error here would suggest that the press failed and invite a second one.
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->app, QStringLiteral("Notes"));
    EXPECT_EQ(after->note, ComputerNotes::appQuit(QStringLiteral("Notes")));
    EXPECT_TRUE(after->elements.isEmpty());

    // The app is back with the same process number, so only the dropped reading can make the click
    // fail.
    tree.apps = { notes };
    EXPECT_TRUE(std::holds_alternative<ComputerError::Stale>(failure(click(1))));
}

TEST_F(ComputerDriverTest, APostedClickOnAPointAnotherWindowCoversOrInANativeWaylandAppFailsWithoutClicking)
{
    read();
    // The fixture's window is number 7, so 555 is some other window lying on top.
    workspace.underPoint = 555;
    // Points are pixels of the screenshot, at two per point of the screen: (120, 40) is the middle
    // of the button, (60, 20), as the last check shows.
    const ComputerAction point { ComputerAction::Click { QStringLiteral("Notes"),
        { ClickTarget::Point { 120, 40 } } } };
    const auto reason = failure(point);
    ASSERT_TRUE(std::holds_alternative<ComputerError::Failed>(reason));
    EXPECT_EQ(std::get<ComputerError::Failed>(reason).sentence, DriverCopy::pointCovered(QStringLiteral("Notes")));
    EXPECT_TRUE(poster.events.isEmpty());

    // A native Wayland app's windows are not X's: the model is told to use
    // the element's number, and why.
    workspace.nativeWayland = true;
    const auto wayland = failure(point);
    ASSERT_TRUE(std::holds_alternative<ComputerError::Failed>(wayland));
    EXPECT_EQ(std::get<ComputerError::Failed>(wayland).sentence, DriverCopy::pointInWaylandApp(QStringLiteral("Notes")));
    EXPECT_TRUE(poster.events.isEmpty());
    workspace.nativeWayland = false;

    // With no window reported at the point, nothing speaks against the click.
    workspace.underPoint.reset();
    perform(point);
    EXPECT_EQ(poster.events, QStringList { QStringLiteral("click 60,20 left 1") });
}

TEST_F(ComputerDriverTest, TypesThroughAccessibilityWhereItCanAndKeysOnlyIntoTheAppInFront)
{
    read();
    perform(type(2, QStringLiteral("hello")));
    // The focus is set before the text goes in, and no key is posted.
    EXPECT_EQ(tree.writes, (QStringList { QStringLiteral("focus f"), QStringLiteral("insert f hello") }));
    EXPECT_TRUE(poster.events.isEmpty());

    // Nothing focused: the text is posted to the app in front.
    perform(type(std::nullopt, QStringLiteral("hi")));
    EXPECT_EQ(poster.events, QStringList { QStringLiteral("type hi") });

    // Another process is in front, and posted keys would land there instead.
    workspace.front = 5;
    poster.events.clear();
    for (const ComputerAction& action : { type(std::nullopt, QStringLiteral("hi")), key(u"cmd+a") }) {
        const auto reason = failure(action);
        ASSERT_TRUE(std::holds_alternative<ComputerError::Failed>(reason));
        EXPECT_EQ(std::get<ComputerError::Failed>(reason).sentence, DriverCopy::notInFront(QStringLiteral("Notes")));
    }
    EXPECT_TRUE(poster.events.isEmpty());
}

TEST_F(ComputerDriverTest, NeverTypesSetsOrPressesCharactersIntoAPasswordField)
{
    read();
    // Text without a number and single keys go to the focused element, so they are aimed at the
    // password field as well.
    tree.focusedIn[100] = QStringLiteral("p");
    const ComputerAction setValue { ComputerAction::SetValue { QStringLiteral("Notes"), 3, QStringLiteral("x") } };
    // Four different ways to get a character into the field: by number, through the focus, as a
    // value and as a key.
    for (const ComputerAction& action : { type(3, QStringLiteral("x")), type(std::nullopt, QStringLiteral("x")),
             setValue, key(u"x") })
        EXPECT_TRUE(std::holds_alternative<ComputerError::Password>(failure(action)));
    EXPECT_TRUE(tree.writes.isEmpty());
    EXPECT_TRUE(poster.events.isEmpty());

    // Tab types no character.
    perform(key(u"tab"));
    EXPECT_EQ(poster.events, QStringList { QStringLiteral("key 48 flags 0") });
}

TEST_F(ComputerDriverTest, KeysSetValuesAndScrolls)
{
    read();
    perform(key(u"cmd+a"));
    // The held cmd shows as a flag, where a plain key has 0.
    EXPECT_EQ(poster.events.last(), QStringLiteral("key 0 flags 1048576"));
    // The combination is well formed, but the US layout the fixture supplies has no such key.
    EXPECT_TRUE(std::holds_alternative<ComputerError::UnknownKey>(failure(key(u"\u00fc"))));

    const auto setValue = [](qint64 number) {
        return ComputerAction { ComputerAction::SetValue { QStringLiteral("Notes"), number, QStringLiteral("Ann") } };
    };
    // The button was set up without anything to edit.
    EXPECT_TRUE(std::holds_alternative<ComputerError::NotEditable>(failure(setValue(1))));
    perform(setValue(2));
    EXPECT_EQ(tree.writes.last(), QStringLiteral("set f Ann"));

    // With no target the scroll goes to the middle of the window, 640 / 2 = 320 and 480 / 2 = 240,
    // and an amount of 3 is posted as 30.
    const ComputerAction scroll { ComputerAction::Scroll { QStringLiteral("Notes"), std::nullopt,
        ScrollDirection::Down, 3 } };
    perform(scroll);
    EXPECT_EQ(poster.events.last(), QStringLiteral("scroll 320,240 30 down"));
}

TEST_F(ComputerDriverTest, WaitsWhileTheUserTypesInTheAppInFrontAndGivesUpAfterTwentySeconds)
{
    read();
    // Set after the reading and never raised again, so the user seems to be busy for as long as
    // the driver asks.
    idle = 0;
    const auto reason = failure(click(1));
    ASSERT_TRUE(std::holds_alternative<ComputerError::Busy>(reason));
    EXPECT_FALSE(std::get<ComputerError::Busy>(reason).typing);
    // The sleeper notes each wait instead of spending it, so the sum is the time a real caller
    // would have waited.
    const auto waited = std::accumulate(sleeper.sleeps.begin(), sleeper.sleeps.end(), 0ms);
    EXPECT_EQ(waited, 21000ms);
    EXPECT_TRUE(tree.writes.isEmpty());

    // Not in front: no wait at all.
    tree.apps[0].isFrontmost = false;
    sleeper.sleeps.clear();
    perform(click(1));
    // The one pause left is the settling after the press.
    EXPECT_EQ(sleeper.sleeps, QList<std::chrono::milliseconds> { 300ms });
}

TEST_F(ComputerDriverTest, ACancelledActionNeverTouchesTheAppWhetherItWaitsForTheLockOrForTheUser)
{
    FakeClock clock;
    sleeps = &clock;
    read();
    // Each actor needs a reading of its own, or its action would fail as stale before it ever had
    // to wait.
    read(ComputerActor::wozzle(agent));
    idle = 0;
    const CancelToken stopBuddy;
    const CancelToken stopAgent;
    // The voice assistant's click waits for the user to stop typing; the
    // agent's waits behind it for the lock.
    StartedTask<std::optional<ComputerState>> waitingForUser(
        driver().perform(click(1), ComputerActor::buddy(), stopBuddy));
    StartedTask<std::optional<ComputerState>> waitingForLock(
        driver().perform(type(2, QStringLiteral("hello")), ComputerActor::wozzle(agent), stopAgent));
    // One sleep for two actions: the first is waiting for the user, and the second stands in the
    // queue without a timer.
    ASSERT_TRUE(runUntil([&] { return clock.pendingSleeps() == 1; }));
    ASSERT_FALSE(waitingForLock.isDone());

    stopAgent.cancel();
    ASSERT_TRUE(runUntil([&] { return waitingForLock.isDone(); })) << "leaves the queue without waiting its turn";
    EXPECT_THROW(waitingForLock.result(), CancelledError);
    // Cancelling the one in the queue leaves the holder of the lock alone.
    EXPECT_FALSE(waitingForUser.isDone());

    // Lets the wait run on for a while, so the cancellation meets it midway and not at its start.
    clock.advance(3s);
    stopBuddy.cancel();
    ASSERT_TRUE(runUntil([&] { return waitingForUser.isDone(); }));
    EXPECT_THROW(waitingForUser.result(), CancelledError);
    EXPECT_TRUE(tree.writes.isEmpty());
    EXPECT_TRUE(poster.events.isEmpty());

    // The lock is free again, and an action cancelled before it starts is
    // not begun at all.
    idle = 100;
    // The token was cancelled above and stays so.
    EXPECT_THROW(runAsync(driver().perform(click(1), ComputerActor::buddy(), stopBuddy)), CancelledError);
    EXPECT_TRUE(tree.writes.isEmpty());
    // Getting as far as the press proves that neither cancelled action left the lock held.
    StartedTask<std::optional<ComputerState>> clicking(driver().perform(click(1), ComputerActor::buddy(), {}));
    ASSERT_TRUE(runUntil([&] { return clock.pendingSleeps() == 1; })) << "settling after the press";
    EXPECT_EQ(tree.writes, QStringList { QStringLiteral("AXPress b") });
    clock.advance(ComputerDriver::settleTime);
    ASSERT_TRUE(runUntil([&] { return clicking.isDone(); }));
}

TEST_F(ComputerDriverTest, NeverListsOrDrivesItsOwnProcessOrAppsOffLimits)
{
    // Three grounds for exclusion: the driver's own process number, an app recognised by its
    // identifier, and a program that lies below the driver's own folder.
    tree.apps.append({ QStringLiteral("Velkin"), QStringLiteral("Velkin"), 999, false, {}, {} });
    tree.apps.append({ QStringLiteral("Passwords"), QStringLiteral("seahorse"), 300, false, {}, {} });
    tree.apps.append({ QStringLiteral("Helper"), QStringLiteral("helper"), 301, false, {},
        QStringLiteral("/opt/velkin/bin/helper") });
    const QList<ComputerApp> apps = runAsync(driver().apps(true));
    ASSERT_EQ(apps.size(), 1);
    // The app's entry was set up without titles, so these were filled in from its windows.
    EXPECT_EQ(apps[0].windowTitles, QStringList { QStringLiteral("Inbox (3)") });

    const auto readApp = [](const QString& name) {
        return ComputerAction { ComputerAction::Read { name, std::nullopt } };
    };
    // The own process is answered as if it did not exist, while the other two are named as off
    // limits.
    EXPECT_TRUE(std::holds_alternative<ComputerError::AppNotRunning>(failure(readApp(QStringLiteral("Velkin")))));
    EXPECT_TRUE(std::holds_alternative<ComputerError::OffLimits>(failure(readApp(QStringLiteral("Passwords")))));
    EXPECT_TRUE(std::holds_alternative<ComputerError::OffLimits>(failure(readApp(QStringLiteral("Helper")))));
}

TEST_F(ComputerDriverTest, OpensAppsThatAreNotRunningAndReadsThemOnceTheyShowAWindow)
{
    const auto open = [](const QString& name) { return ComputerAction { ComputerAction::OpenApp { name } }; };
    // Already running and matched in any case, so it is simply read and nothing is launched.
    EXPECT_EQ(perform(open(QStringLiteral("notes")))->windowTitle, QStringLiteral("Inbox (3)"));
    EXPECT_TRUE(workspace.opened.isEmpty());

    const auto reason = failure(open(QStringLiteral("Mail")));
    ASSERT_TRUE(std::holds_alternative<ComputerError::Failed>(reason));
    EXPECT_EQ(std::get<ComputerError::Failed>(reason).sentence, QStringLiteral("There's no app called Mail on this computer."));

    workspace.installed.insert(QStringLiteral("Mail"), OpenableApp { QStringLiteral("/apps/mail.desktop"),
        QStringLiteral("Mail"), QStringLiteral("org.example.Mail") });
    // The app joins the list only when the launch happens, under a new process number, so the
    // driver has to look again.
    workspace.onOpen = [this] {
        tree.apps.append({ QStringLiteral("Mail"), QStringLiteral("org.example.Mail"), 4242, false, {}, {} });
    };
    // Ready beforehand, so the window is there as soon as the app is.
    tree.windowsOf[4242] = { window(QStringLiteral("m"), QStringLiteral("Mailbox")) };
    tree.attributesOf[QStringLiteral("m")] = attributes(QStringLiteral("AXWindow"), QStringLiteral("Mailbox"), {});
    const ComputerState opened = *perform(open(QStringLiteral("Mail")));
    EXPECT_EQ(workspace.opened, QStringList { QStringLiteral("launch Mail") });
    EXPECT_EQ(opened.app, QStringLiteral("Mail"));
    EXPECT_EQ(opened.windowTitle, QStringLiteral("Mailbox"));
}

TEST_F(ComputerDriverTest, OpensOnlyWebAndMailLinksAndMailWithoutATaskWindow)
{
    const auto openURL = [](const QString& url) {
        return ComputerAction { ComputerAction::OpenURL { QUrl(url), std::nullopt } };
    };
    // A local file, an address without a scheme and a script: each is refused before the workspace
    // hears of it.
    for (const QString& url : { QStringLiteral("file:///etc/passwd"), QStringLiteral("example.com"),
             QStringLiteral("javascript:alert(1)") })
        EXPECT_TRUE(std::holds_alternative<ComputerError::BadURL>(failure(openURL(url)))) << url.toStdString();
    EXPECT_TRUE(workspace.opened.isEmpty());

    // Mail has no window to read afterwards, so there is no state. QUrl lowers the scheme, which
    // is why capitals make no difference.
    EXPECT_FALSE(perform(openURL(QStringLiteral("MAILTO:ann@example.com"))).has_value());
    EXPECT_EQ(workspace.opened, QStringList { QStringLiteral("open mailto:ann@example.com -") });

    workspace.openFails = true;
    const auto reason = failure(openURL(QStringLiteral("https://example.com")));
    ASSERT_TRUE(std::holds_alternative<ComputerError::Failed>(reason));
    EXPECT_EQ(std::get<ComputerError::Failed>(reason).sentence, QStringLiteral("Couldn't open the link."));
}

TEST_F(ComputerDriverTest, WebPagesOpenInTheActorsOwnBrowserWindowAndLaterOnesGoThroughItsAddressBar)
{
    // Chromium runs (pid 300) with one window of the user's; the new one
    // appears when it is asked for.
    const OpenableApp chromium { QStringLiteral("/apps/chromium.desktop"), QStringLiteral("Chromium"),
        QStringLiteral("org.chromium.Chromium") };
    workspace.installed.insert(QStringLiteral("org.chromium.Chromium"), chromium);
    workspace.defaultBrowser = QStringLiteral("org.chromium.Chromium");
    tree.apps.append({ QStringLiteral("Chromium"), QStringLiteral("org.chromium.Chromium"), 300, false, {}, {} });
    tree.windowsOf[300] = { window(QStringLiteral("user"), QStringLiteral("Mine"), true, 1) };
    int windowsOpened = 0;
    // Each request puts a new focused window beside the user's own and drops the previous task
    // window from the list. The new ones get numbers 11, 12 and so on, so they can be told apart.
    workspace.onOpen = [&] {
        ++windowsOpened;
        const QString path = QStringLiteral("task%1").arg(windowsOpened);
        tree.windowsOf[300] = { window(QStringLiteral("user"), QStringLiteral("Mine"), false, 1),
            window(path, QStringLiteral("Example"), true, quint32(10 + windowsOpened)) };
        tree.attributesOf[path] = attributes(QStringLiteral("AXWindow"), QStringLiteral("Example"), {});
        tree.childrenOf[path] = { QStringLiteral("toolbar") };
    };
    // All task windows share this one toolbar and address bar in the tree, so the bar is found
    // whichever window is the current one.
    tree.attributesOf[QStringLiteral("toolbar")] = attributes(QStringLiteral("AXToolbar"), {}, {});
    tree.childrenOf[QStringLiteral("toolbar")] = { QStringLiteral("bar") };
    tree.attributesOf[QStringLiteral("bar")] = attributes(QStringLiteral("AXTextField"),
        QStringLiteral("Address and search bar"), QRectF(0, 0, 300, 20));

    const ComputerActor agent = ComputerActor::wozzle(QUuid::createUuid());
    const auto openURL = [](const QString& url) {
        return ComputerAction { ComputerAction::OpenURL { QUrl(url), std::nullopt } };
    };
    const ComputerState first = *perform(openURL(QStringLiteral("https://example.com/")), agent);
    EXPECT_EQ(workspace.opened, QStringList { QStringLiteral("window https://example.com/ Chromium") });
    EXPECT_EQ(first.note, ComputerNotes::taskWindowOpened(QStringLiteral("Chromium")));
    // The state describes the new window, not the user's, which was there first.
    EXPECT_EQ(first.windowTitle, QStringLiteral("Example"));

    // While another app is in front nothing is typed (it would land there):
    // the page gets a task window of its own instead.
    tree.focusedIn[300] = QStringLiteral("bar");
    perform(openURL(QStringLiteral("https://example.org/")), agent);
    // Counted up although this actor already had a window, because the fixture's first app is
    // still in front.
    EXPECT_EQ(windowsOpened, 2);
    EXPECT_TRUE(poster.events.isEmpty());

    // With the browser in front, the next page goes into the same window's
    // address bar.
    workspace.front = 300;
    perform(openURL(QStringLiteral("https://example.org/")), agent);
    EXPECT_EQ(windowsOpened, 2);
    // The first key is cmd+a, which selects the old address so that the new one replaces it.
    EXPECT_EQ(poster.events, (QStringList { QStringLiteral("key 0 flags 1048576"),
        QStringLiteral("type https://example.org/"), QStringLiteral("key 117 flags 0"),
        QStringLiteral("key 36 flags 0") }));

    // Another actor, and the same actor after its task ended, get new windows.
    perform(openURL(QStringLiteral("https://example.net/")));
    // This actor has no task window yet, and the other one's is not borrowed.
    EXPECT_EQ(windowsOpened, 3);
    // Forgets which window belonged to the agent, so its next page can't go into the old one even
    // with the browser in front.
    runAsync(driver().endTask(agent));
    perform(openURL(QStringLiteral("https://example.com/")), agent);
    EXPECT_EQ(windowsOpened, 4);
}

} // namespace
} // namespace velkin
