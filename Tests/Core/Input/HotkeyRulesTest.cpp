/*
 * Covers the small rules between raw keyboard input and the actions it starts. Flag words are
 * reduced to the known modifiers, a detector turns them into press and release edges, a route
 * sends a release to wherever its press went, and a gate decides whether a hold was long enough.
 * Other tests cover Escape, the open-Home shortcut and keys a keyboard layout lacks. Most rules
 * are tables of cases, each run against fresh state.
 */
#include "Core/Input/EscapeWatch.h"
#include "Core/Input/HeldKeys.h"
#include "Core/Input/HoldGate.h"
#include "Core/Input/HotkeyRoute.h"
#include "Core/Input/HotkeyTransitionDetector.h"
#include "Core/Input/KeyCodes.h"
#include "Core/Input/ShortcutMatcher.h"
#include "Core/Input/ShortcutReach.h"
#include "Core/Input/ShortcutRecorderInput.h"

#include "TapScript.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::TapScript;

namespace {

const Modifiers talkChord = Modifier::Control | Modifier::Option;

} // namespace

// Pairs every flag word with the edge it should cause, or nothing. The chord counts as held while
// its keys are all down, so adding shift changes nothing, but losing control ends it at once.
// Repeating a word gives no second edge, since the detector compares with its remembered state.
TEST(HotkeyRulesTest, TheChordHasOneEdgeEachWayWhateverElseIsHeld)
{
    struct Case {
        const char* name;
        QList<quint64> words;
        QList<std::optional<HotkeyEvent>> edges;
    };
    const std::optional<HotkeyEvent> nothing;
    const Case cases[] = {
        { "one key after the other",
          { control, control | option, control | option | shift, option, none },
          { nothing, HotkeyEvent::Pressed, nothing, HotkeyEvent::Released, nothing } },
        { "shift already down",
          { shift, shift | control, shift | control | option, shift },
          { nothing, nothing, HotkeyEvent::Pressed, HotkeyEvent::Released } },
        { "caps lock and other bits",
          { capsLock | control | option | 0x1, capsLock | 0x100 },
          { HotkeyEvent::Pressed, HotkeyEvent::Released } },
        { "the same word twice",
          { control | option, control | option, none, none },
          { HotkeyEvent::Pressed, nothing, HotkeyEvent::Released, nothing } },
    };
    for (const Case& test : cases) {
        // The detector remembers whether the chord is down, so it is created anew for each case.
        HotkeyTransitionDetector detector(talkChord);
        QList<std::optional<HotkeyEvent>> edges;
        for (const quint64 word : test.words)
            edges.append(detector.transition(word));
        EXPECT_EQ(edges, test.edges) << test.name;
    }
}

TEST(HotkeyRulesTest, ANewChordReleasesTheOldOneAndWaitsForTheNextWord)
{
    HotkeyTransitionDetector detector(talkChord);
    ASSERT_EQ(detector.transition(control | option | function), HotkeyEvent::Pressed);
    EXPECT_EQ(detector.setChord(Modifier::Control | Modifier::Function), HotkeyEvent::Released)
        << "released even though the new chord is held";
    // The same word as before now counts as a press: setChord left the detector released, and only
    // a new word can press the new chord.
    EXPECT_EQ(detector.transition(control | option | function), HotkeyEvent::Pressed);
    EXPECT_EQ(detector.setChord(talkChord), HotkeyEvent::Released);
    // Nothing is held any more after the line above, so there is no release to report.
    EXPECT_EQ(detector.setChord(talkChord), std::nullopt);

    // Every flag word contains the empty chord, so without a special case it would count as
    // permanently pressed.
    HotkeyTransitionDetector empty({});
    EXPECT_EQ(empty.transition(control | option | shift | command | function), std::nullopt);
}

TEST(HotkeyRulesTest, AHoldCountsFromTheMinimumOn)
{
    const HoldGate gate;
    EXPECT_TRUE(gate.counts(std::chrono::milliseconds(300)));
    // The minimum is inclusive: 300 ms counts and 299 does not.
    EXPECT_FALSE(gate.counts(std::chrono::milliseconds(299)));
    EXPECT_TRUE(gate.counts(std::chrono::seconds(5)));
}

// The target given with a press is remembered, and the next release returns it whatever target is
// passed then. This keeps a press and its release together when the target changes in between.
// With no remembered press, the release uses the target it was given.
TEST(HotkeyRulesTest, AReleaseGoesWhereThePressWent)
{
    HotkeyRoute<char> route;
    EXPECT_EQ(route.route(HotkeyEvent::Released, 'B'), 'B') << "a release without a press";
    EXPECT_EQ(route.route(HotkeyEvent::Pressed, 'A'), 'A');
    EXPECT_EQ(route.route(HotkeyEvent::Released, 'B'), 'A');
    EXPECT_EQ(route.route(HotkeyEvent::Released, 'B'), 'B') << "the press is forgotten";
    route.route(HotkeyEvent::Pressed, 'A');
    // A second press without a release replaces the remembered target, so the release goes to C
    // and not to A.
    route.route(HotkeyEvent::Pressed, 'C');
    EXPECT_EQ(route.route(HotkeyEvent::Released, 'B'), 'C');
}

// Three conditions must hold together: the watch is armed, the key is Escape (53), and the source
// is not our own process. Without the last one, an Escape posted by the program itself would
// cancel too.
TEST(HotkeyRulesTest, EscapeCancelsOnlyWhenArmedAndPostedByAnotherProcess)
{
    const qint64 own = 4711;
    struct Case {
        bool armed;
        quint16 keyCode;
        qint64 source;
        bool cancels;
    };
    const Case cases[] = {
        { false, 53, 0, false },
        { false, 0, 0, false },
        { true, 53, 0, true },
        { true, 53, 815, true },
        { true, 53, own, false },
        { true, 36, 0, false },
    };
    for (const auto& [armed, keyCode, source, cancels] : cases) {
        EXPECT_EQ(EscapeWatch { armed }.cancels(keyCode, source, own), cancels)
            << "armed " << armed << ", key " << keyCode << ", from " << source;
    }
}

TEST(HotkeyRulesTest, TheHomeShortcutIsControlCommandAAlone)
{
    struct Case {
        quint16 keyCode;
        quint64 flags;
        bool matches;
    };
    // Control and command are required, and shift or option rules the match out. Function, caps
    // lock and unknown bits are ignored, so a held function key does not block the shortcut.
    const Case cases[] = {
        { 0, control | command, true },
        { 0, control | command | function, true },
        { 0, control | command | capsLock | 0x1, true },
        { 0, control | command | shift, false },
        { 0, control | command | option, false },
        { 0, command, false },
        { 0, control, false },
        { 1, control | command, false },
        { 53, control | command, false },
    };
    for (const auto& [keyCode, flags, matches] : cases)
        EXPECT_EQ(ShortcutMatcher::isHomeShortcut(keyCode, flags), matches) << "key " << keyCode << ", flags " << flags;
}

// The open-Home shortcut, the talk chord and the dictation chord are held
// with distinct keys, so pressing one of them starts none of the others.
TEST(HotkeyRulesTest, NoDefaultChordHoldsAnother)
{
    const Modifiers talk = ShortcutBinding::standard(ShortcutAction::PushToTalk).modifiers();
    const Modifiers dictate = ShortcutBinding::standard(ShortcutAction::Dictate).modifiers();
    const Modifiers handsFree = ShortcutBinding::standard(ShortcutAction::HandsFreeDictation).modifiers();
    EXPECT_EQ(dictate, handsFree) << "one chord, told apart by holding or tapping it twice";
    // The open-Home chord has to stay first: the last check in the loop expects index 0 alone to
    // match it.
    const QList<Modifiers> chords { ShortcutReach::homeChord, talk, dictate };
    for (qsizetype pressed = 0; pressed < chords.size(); ++pressed) {
        // The flag word of a keyboard on which exactly this chord is down.
        const quint64 flags = ModifierFlag::mask(chords[pressed]);
        for (qsizetype other = 0; other < chords.size(); ++other) {
            if (other != pressed) {
                // Chords may share a key, as all of these share control, but none may contain
                // another whole one, or pressing the larger would also start the smaller.
                EXPECT_FALSE(ModifierFlag::isHeld(chords[other], flags)) << pressed << " holds " << other;
            }
        }
        EXPECT_EQ(ShortcutMatcher::isHomeShortcut(KeyCodes::a, flags), pressed == 0) << pressed;
    }
}

// missing collects the keys that the given bindings or the open-Home chord use and the layout
// lacks; notice turns them into a sentence, or into empty text when there are none.
TEST(HotkeyRulesTest, ALayoutWithoutAKeyTheShortcutsUseIsToldWhichKey)
{
    const QList<ShortcutBinding> standards {
        ShortcutBinding::standard(ShortcutAction::PushToTalk),
        ShortcutBinding::standard(ShortcutAction::TextMode),
        ShortcutBinding::standard(ShortcutAction::Dictate),
        ShortcutBinding::standard(ShortcutAction::HandsFreeDictation),
    };
    const Modifiers all = Modifier::Control | Modifier::Option | Modifier::Shift | Modifier::Command | Modifier::Function;
    EXPECT_EQ(ShortcutReach::missing(standards, all), Modifiers());
    EXPECT_EQ(ShortcutReach::notice({}), QString());

    // None of the four bindings uses command, so this result can come only from the open-Home
    // chord, which missing adds by itself.
    const Modifiers missing = ShortcutReach::missing(standards, all & ~Modifiers(Modifier::Command));
    EXPECT_EQ(missing, Modifiers(Modifier::Command)) << "the open-Home shortcut needs it";
    EXPECT_EQ(ShortcutReach::notice(missing),
        QStringLiteral("This keyboard layout has no right alt key, so the shortcuts that use it cannot be pressed."));
    // Two keys change the grammar as well: they are joined with "or", and "it" becomes "them".
    EXPECT_EQ(ShortcutReach::notice(Modifier::Command | Modifier::Function),
        QStringLiteral(
            "This keyboard layout has no right alt or super key, so the shortcuts that use them cannot be pressed."));
    // This layout lacks shift as well, but no shortcut here uses it, so it is not reported.
    EXPECT_EQ(ShortcutReach::missing(standards, Modifier::Control | Modifier::Option | Modifier::Command),
        Modifiers(Modifier::Function));
}

TEST(HotkeyRulesTest, HeldKeysAndRecorderInputReadOnlyTheirBits)
{
    // Caps lock and unknown bits leave no trace, so the result equals a value with no keys held.
    EXPECT_EQ(HeldKeys::fromFlags(capsLock | 0x1), HeldKeys {});
    const HeldKeys held = HeldKeys::fromFlags(control | function | capsLock);
    EXPECT_EQ(held.modifiers, Modifier::Control | Modifier::Function);
    EXPECT_TRUE(held.contains(Modifier::Function));
    EXPECT_FALSE(held.contains(Modifier::Command));

    const QDateTime now = at(1);
    // Escape carries no time, whereas another key is recorded with the moment it was pressed.
    EXPECT_EQ(ShortcutRecorderInput::forKey(53, now), ShortcutRecorderInput { ShortcutRecorderInput::Escape {} });
    EXPECT_EQ(ShortcutRecorderInput::forKey(0, now), ShortcutRecorderInput { ShortcutRecorderInput::Key { now } });
}
