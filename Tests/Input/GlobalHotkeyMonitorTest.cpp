/*
 * Feeds modifier words, key presses and clicks through a fake desktop input into a
 * GlobalHotkeyMonitor and compares what comes out of its streams. A Collector gathers one stream,
 * and deliver() lets waiting events arrive before they are counted. Time moves only when a test
 * advances the fake clock, which serves the monitor both as clock and as sleeper, so tap intervals
 * are exact. The monitor carries state from one input to the next, so the order of the steps
 * within a test matters.
 */
#include "Input/GlobalHotkeyMonitor.h"

#include "Collector.h"
#include "Core/Support/Log.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeDesktopInput.h"
#include "TestSupport/FlagWords.h"
#include "TestSupport/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

using namespace FlagWords;

constexpr quint16 escapeKey = 53;
constexpr quint16 aKey = 0;
// Given to the monitor as this process's id. A key press with this source counts as posted by the
// program itself, while key() sends 0 unless told otherwise.
constexpr qint64 ownPID = 4711;

HeldKeys held(Modifiers modifiers)
{
    return { modifiers };
}

// Starts the monitor before each test, which accounts for the first of the input's openings. The
// input and the clock are declared ahead of the monitor that is built from them, so they also
// outlive it.
class GlobalHotkeyMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureCoreApplication();
        ASSERT_TRUE(monitor.start());
    }

    // The user changes the modifiers, `after` the previous input.
    void flags(quint64 word, std::chrono::milliseconds after = 0ms)
    {
        // The clock moves first, so the change falls at the end of the pause. The word is the
        // whole new modifier state, not a difference: passing none lets go of everything.
        clock.advance(after);
        input.modifiersChanged(word);
    }

    void key(quint16 keyCode, qint64 sourcePID = 0) { input.keyPressed(keyCode, none, sourcePID); }

    // Two quick taps of control, ending with its release.
    void tapTwice()
    {
        // With the first press at 0 ms, the releases fall at 100 and 300 ms. The double is still
        // pending when this returns, since a third tap could follow.
        flags(control);
        flags(none, 100ms);
        flags(control, 100ms);
        flags(none, 100ms);
    }

    FakeDesktopInput input;
    FakeClock clock;
    GlobalHotkeyMonitor monitor { { input, clock, clock, ownPID } };
};

} // namespace

// Five words go in and four changes of held keys come out, because caps lock is not a held key.
// The chord is pressed at the second word and released at the fourth, when control goes up while
// option stays down.
TEST_F(GlobalHotkeyMonitorTest, TheTalkChordGivesOneEdgeEachWayAndEveryChangeOfHeldKeys)
{
    Collector events(monitor.events());
    Collector heldKeys(monitor.heldKeys());
    flags(control);
    flags(control | option);
    flags(control | option | capsLock); // no change of held keys
    flags(option);
    flags(none);
    deliver();
    EXPECT_EQ(events.items(), QList<HotkeyEvent>({ HotkeyEvent::Pressed, HotkeyEvent::Released }));
    EXPECT_EQ(heldKeys.items(), QList<HeldKeys>({ held(Modifier::Control), held(Modifier::Control | Modifier::Option),
                                                  held(Modifier::Option), HeldKeys {} }));
}

// A layout without a key for a modifier that a shortcut needs is said at
// start and whenever the bindings change, once per change, never silently.
TEST(GlobalHotkeyMonitorLayoutTest, ALayoutWithoutAKeyTheShortcutsNeedIsLoggedOncePerChange)
{
    ensureCoreApplication();
    LogCapture log;
    FakeDesktopInput input;
    // Leaves out one modifier that the standard shortcuts use, so the monitor has something to say
    // as soon as it starts.
    input.onKeys = Modifier::Control | Modifier::Option | Modifier::Shift | Modifier::Function;
    FakeClock clock;
    GlobalHotkeyMonitor monitor { { input, clock, clock, ownPID } };
    ASSERT_TRUE(monitor.start());
    const QString noCommand
        = QStringLiteral("This keyboard layout has no right alt key, so the shortcuts that use it cannot be pressed.");
    const QString started = QStringLiteral("Hotkey tap started");
    EXPECT_EQ(log.lines(Log::input()), (QStringList { started, noCommand }));

    const ShortcutBinding talk = ShortcutBinding::standard(ShortcutAction::PushToTalk);
    const ShortcutBinding textMode = ShortcutBinding::standard(ShortcutAction::TextMode);
    const ShortcutBinding handsFree = ShortcutBinding::standard(ShortcutAction::HandsFreeDictation);
    // These are the standard bindings, so this call adds no line to the log although the key is
    // still absent.
    monitor.setBindings(talk, textMode, ShortcutBinding::standard(ShortcutAction::Dictate), handsFree);
    // The second key has to go before the bindings change, since the layout is looked at again
    // then. The new line names both absent keys together instead of adding one line for each.
    input.onKeys &= ~Modifiers(Modifier::Function);
    monitor.setBindings(talk, textMode, ShortcutBinding { ShortcutBinding::Hold { Modifier::Control | Modifier::Shift } },
        handsFree);
    EXPECT_EQ(log.lines(Log::input()),
        (QStringList { started, noCommand,
            QStringLiteral("This keyboard layout has no right alt or super key, so the shortcuts that use them cannot be "
                           "pressed.") }));
}

TEST_F(GlobalHotkeyMonitorTest, NewBindingsReleaseTheHeldChordAndFallBackWhereTheShapeIsWrong)
{
    Collector events(monitor.events());
    Collector doubleTaps(monitor.doubleTaps());
    // The old chord is pressed here and still held when the bindings change, which must produce
    // its release. Otherwise a listener would wait for an end that the new chord can't give.
    flags(control | option);
    const ShortcutBinding holdControlShift { ShortcutBinding::Hold { Modifier::Control | Modifier::Shift } };
    const ShortcutBinding tapFunctionTwice { ShortcutBinding::DoubleTap { Modifier::Function } };
    monitor.setBindings(holdControlShift, tapFunctionTwice, ShortcutBinding::standard(ShortcutAction::Dictate),
                        ShortcutBinding::standard(ShortcutAction::HandsFreeDictation));
    flags(control | shift);
    flags(none);
    // Function tapped twice is the text-mode key now.
    flags(function);
    flags(none, 100ms);
    flags(function, 100ms);
    flags(none, 100ms);
    // A double tap is held back until no third tap can follow, so it only comes out after this
    // wait.
    clock.advance(400ms);
    deliver();
    EXPECT_EQ(events.items(), QList<HotkeyEvent>({ HotkeyEvent::Pressed, HotkeyEvent::Released, HotkeyEvent::Pressed,
                                                   HotkeyEvent::Released }));
    EXPECT_EQ(doubleTaps.count(), 1);

    // A talk binding that is no hold, a text-mode binding that is no double
    // tap: control and option, and control.
    monitor.setBindings(tapFunctionTwice, holdControlShift, ShortcutBinding::standard(ShortcutAction::Dictate),
                        ShortcutBinding::standard(ShortcutAction::HandsFreeDictation));
    // Both bindings have the wrong shape now, so the fallbacks act: the chord adds the fifth and
    // sixth events, and the two control taps add the second double tap.
    flags(control | option);
    flags(none);
    tapTwice();
    clock.advance(400ms);
    deliver();
    EXPECT_EQ(events.count(), 6);
    EXPECT_EQ(doubleTaps.count(), 2);
}

TEST_F(GlobalHotkeyMonitorTest, ARecordingTakesAllInputUntilItEnds)
{
    Collector events(monitor.events());
    Collector heldKeys(monitor.heldKeys());
    Collector dictation(monitor.dictationEvents());
    // One word presses both the talk chord and the dictation hold. Each of them therefore owes a
    // release when the recording begins.
    flags(control | option | function);
    QList<ShortcutRecorderInput> recorded;
    monitor.beginRecording([&](const ShortcutRecorderInput& input) { recorded.append(input); });
    // The clock stands still until the next flags() call, so the recorded times are exactly 10 and
    // 20 ms after this one. Keys don't advance it, which is why the plain key also carries 20 ms.
    const QDateTime start = clock.now();
    flags(control, 10ms);
    flags(control | option | capsLock, 10ms);
    key(escapeKey);
    key(aKey);
    input.buttonPressed();
    deliver();
    EXPECT_EQ(events.items(), QList<HotkeyEvent>({ HotkeyEvent::Pressed, HotkeyEvent::Released }))
        << "a held chord is released when the recording begins, and nothing more";
    EXPECT_EQ(dictation.items(), QList<DictationKeyEvent>({ DictationKeyEvent::HoldPressed, DictationKeyEvent::HoldReleased }));
    // Only the change before the recording is counted; those made during it go to the recorder
    // alone.
    EXPECT_EQ(heldKeys.count(), 1);
    // Five inputs give four entries: the click is not passed on. Caps lock is stripped from the
    // second flags entry, and Escape arrives as a kind of its own without a time.
    EXPECT_EQ(recorded, QList<ShortcutRecorderInput>({
                            { ShortcutRecorderInput::Flags { Modifier::Control, start.addMSecs(10) } },
                            { ShortcutRecorderInput::Flags { Modifier::Control | Modifier::Option, start.addMSecs(20) } },
                            { ShortcutRecorderInput::Escape {} },
                            { ShortcutRecorderInput::Key { start.addMSecs(20) } },
                        }));

    monitor.endRecording();
    deliver();
    EXPECT_EQ(events.count(), 2) << "the chord still held is forgotten without a release";
    // Control and option never went up, yet this counts as a new press because the monitor forgot
    // the chord when the recording ended.
    flags(control | option | shift);
    deliver();
    EXPECT_EQ(events.items().last(), HotkeyEvent::Pressed);
    EXPECT_EQ(recorded.size(), 4);
}

TEST_F(GlobalHotkeyMonitorTest, EscapeCancelsOnlyWhenArmedAndNotPostedByThisProcess)
{
    Collector escapes(monitor.actEscapes());
    Collector dictation(monitor.dictationEvents());
    // None of these presses may count: the first comes before arming, the second carries this
    // process's own id, and the third is another key. deliver() runs before the check so that a
    // wrongly sent event would show.
    key(escapeKey);
    monitor.setActEscapeArmed(true);
    key(escapeKey, ownPID);
    key(aKey);
    deliver();
    EXPECT_EQ(escapes.count(), 0);
    key(escapeKey);
    ASSERT_TRUE(escapes.waitFor(1));

    // The earlier arming still holds after an Escape has used it, so this one press goes out on
    // both streams.
    monitor.setDictationArmed(true);
    key(escapeKey);
    ASSERT_TRUE(escapes.waitFor(2));
    deliver();
    EXPECT_EQ(dictation.items(), QList<DictationKeyEvent>({ DictationKeyEvent::Escape }));
}

TEST_F(GlobalHotkeyMonitorTest, ADoubleTapIsReportedWhenNoThirdCanComeAnyMore)
{
    Collector doubleTaps(monitor.doubleTaps());
    Collector tripleTaps(monitor.tripleTaps());

    tapTwice();
    clock.advance(399ms);
    deliver();
    EXPECT_EQ(doubleTaps.count(), 0);
    // 399 ms is still too early and the 400th brings the report, counted from the last release.
    clock.advance(1ms);
    ASSERT_TRUE(doubleTaps.waitFor(1)) << "due 0.4 s after the second release";

    tapTwice();
    // The clock is not advanced here, so the report can only come from the click.
    input.buttonPressed();
    ASSERT_TRUE(doubleTaps.waitFor(2)) << "a click reports it at once";

    tapTwice();
    key(escapeKey);
    clock.advance(1s);
    tapTwice();
    // This third press comes 200 ms after the second release, inside the 400 ms window. The triple
    // is reported on the press, before the key is let go.
    flags(control, 200ms);
    ASSERT_TRUE(tripleTaps.waitFor(1));
    flags(none, 100ms);
    clock.advance(1s);
    deliver();
    EXPECT_EQ(doubleTaps.count(), 2) << "Escape discards a double; a triple is no double";
    EXPECT_EQ(tripleTaps.count(), 1);
    // A wait left behind by a discarded or completed tap series would show up here.
    EXPECT_EQ(clock.pendingSleeps(), 0);
}

TEST_F(GlobalHotkeyMonitorTest, ALaggingConsumerGetsOnlyTheNewestAndBurstsStayBounded)
{
    // Makes 10000 talk edges before anyone reads. The streams must drop old entries rather than
    // grow, and the control taps below do the same for the tap streams.
    for (int i = 0; i < 5000; ++i) {
        flags(control | option, 1ms);
        flags(none, 1ms);
    }
    for (int i = 0; i < 5000; ++i) {
        flags(control, 1ms);
        flags(none, 1ms);
        // However many taps keep a double pending, it is waited for once.
        ASSERT_LE(clock.pendingSleeps(), 1);
    }
    monitor.setActEscapeArmed(true);
    key(escapeKey);
    key(escapeKey);
    // The collectors attach only now, so they receive just what each stream kept: the newest 8
    // edges and held-key changes, 4 triple taps and 1 of the two Escapes.
    Collector events(monitor.events());
    Collector heldKeys(monitor.heldKeys());
    Collector tripleTaps(monitor.tripleTaps());
    Collector escapes(monitor.actEscapes());
    deliver();
    EXPECT_EQ(events.count(), 8);
    EXPECT_EQ(events.items().last(), HotkeyEvent::Released);
    EXPECT_EQ(heldKeys.count(), 8);
    EXPECT_EQ(tripleTaps.count(), 4);
    EXPECT_EQ(escapes.count(), 1);
}

TEST_F(GlobalHotkeyMonitorTest, AStoppedMonitorHearsNothingAndKeepsItsState)
{
    Collector events(monitor.events());
    // This press is still remembered across stop() and start(), and the release made while stopped
    // goes unheard. The same chord after the restart is therefore no second press, and only
    // letting go of it sends an event.
    flags(control | option);
    monitor.stop();
    flags(none);
    monitor.stop();
    EXPECT_TRUE(monitor.start());
    EXPECT_TRUE(monitor.start());
    // One opening comes from SetUp and one from the first start() after stop().
    EXPECT_EQ(input.openings, 2) << "a running monitor doesn't open the input again";
    flags(control | option);
    flags(none);
    deliver();
    EXPECT_EQ(events.items(), QList<HotkeyEvent>({ HotkeyEvent::Pressed, HotkeyEvent::Released }))
        << "the press made before stop() is still the one released";

    FakeDesktopInput absent;
    absent.unavailable = QStringLiteral("no desktop");
    GlobalHotkeyMonitor unavailable { { absent, clock, clock, ownPID } };
    EXPECT_FALSE(unavailable.start());
    EXPECT_FALSE(unavailable.start()) << "it may be retried";
}

// Shortcuts the desktop watches (its portal, under Wayland) reach the
// streams their keys would, whichever window has the keyboard.
TEST_F(GlobalHotkeyMonitorTest, TheDesktopsShortcutsReachTheStreamsTheirKeysWould)
{
    Collector events(monitor.events());
    Collector doubleTaps(monitor.doubleTaps());
    Collector dictation(monitor.dictationEvents());
    // A press that repeats is swallowed, so three calls make two events.
    monitor.desktopShortcut(ShortcutAction::PushToTalk, true);
    // A desktop that repeats the press while the keys are held.
    monitor.desktopShortcut(ShortcutAction::PushToTalk, true);
    monitor.desktopShortcut(ShortcutAction::PushToTalk, false);
    // One press of the desktop's shortcut stands for the whole double tap and needs no wait: the
    // clock is never advanced in this test.
    monitor.desktopShortcut(ShortcutAction::TextMode, true);
    monitor.desktopShortcut(ShortcutAction::TextMode, false);
    monitor.desktopShortcut(ShortcutAction::Dictate, true);
    monitor.desktopShortcut(ShortcutAction::Dictate, false);
    monitor.desktopShortcut(ShortcutAction::HandsFreeDictation, true);
    monitor.desktopShortcut(ShortcutAction::HandsFreeDictation, false);
    // While a shortcut is recorded, none acts.
    monitor.beginRecording([](const ShortcutRecorderInput&) {});
    // Presses every action without releasing any. They must neither act now nor be made up for
    // once the recording ends.
    for (const ShortcutAction action : ShortcutActions::allCases)
        monitor.desktopShortcut(action, true);
    monitor.endRecording();
    deliver();
    EXPECT_EQ(events.items(), QList<HotkeyEvent>({ HotkeyEvent::Pressed, HotkeyEvent::Released }));
    EXPECT_EQ(doubleTaps.count(), 1);
    EXPECT_EQ(dictation.items(), QList<DictationKeyEvent>({ DictationKeyEvent::HoldPressed,
                                     DictationKeyEvent::HoldReleased, DictationKeyEvent::HandsFree }));
}

// Under Wayland one hold of the talk keys may come both as the desktop's
// talk shortcut and as the chord's modifiers from Xwayland, each way in its
// own time: it is one press, and Xwayland, which sees the keys only while an
// X window has the keyboard, neither ends it early nor keeps it held after
// the shortcut's release.
TEST_F(GlobalHotkeyMonitorTest, TalkKeysHeldAsTheDesktopsShortcutAndAsTheChordAreOnePressUntilTheShortcutsRelease)
{
    const auto desktop = [this](bool isDown) { monitor.desktopShortcut(ShortcutAction::PushToTalk, isDown); };
    const auto chord = [this](bool isDown) { flags(isDown ? control | option : none); };
    using Way = std::function<void(bool)>;
    // The order of the cases matters too. The third leaves the control and option word in place,
    // and the fourth sends the same word again and still expects a press, so the shortcut's
    // release must also end the chord.
    const struct {
        const char* order;
        QList<std::pair<Way, bool>> steps;
    } cases[] = {
        { "the shortcut first, the chord a moment while it is held",
            { { desktop, true }, { chord, true }, { chord, false }, { desktop, false } } },
        { "the chord first, let go first", { { chord, true }, { desktop, true }, { chord, false }, { desktop, false } } },
        { "the chord first, its release never seen", { { chord, true }, { desktop, true }, { desktop, false } } },
        { "the chord alone, as on an X desktop", { { chord, true }, { chord, false } } },
    };
    Collector events(monitor.events());
    for (const auto& oneCase : cases) {
        SCOPED_TRACE(oneCase.order);
        // One collector runs through all cases, so each looks only at the events after this
        // position.
        const qsizetype before = events.count();
        // Runs all steps but the last and expects a single press by then. Each case's last step is
        // thus the one that must bring the release.
        for (const auto& [way, isDown] : oneCase.steps.first(oneCase.steps.size() - 1))
            way(isDown);
        deliver();
        EXPECT_EQ(events.items().mid(before), QList<HotkeyEvent>({ HotkeyEvent::Pressed })) << "the keys are still held";
        // The outer first is the pair's callable, not QList::first; it is called with the pair's
        // own flag.
        oneCase.steps.last().first(oneCase.steps.last().second);
        deliver();
        EXPECT_EQ(events.items().mid(before), QList<HotkeyEvent>({ HotkeyEvent::Pressed, HotkeyEvent::Released }));
    }
}
