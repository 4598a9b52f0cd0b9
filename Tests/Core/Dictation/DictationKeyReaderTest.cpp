/*
 * Feeds modifier flags and key codes to a DictationKeyReader and checks the dictation events that
 * come back. The reader remembers the held chord and recent taps between calls, so each test
 * builds its own and plays the calls in order. A call returns a list because one press can mean
 * both hands-free and hold. Whether Escape is reported depends on isArmed, which is set from
 * outside.
 */
#include "Core/Dictation/DictationKeyReader.h"

#include "TapScript.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::TapScript;

namespace {

using Events = QList<DictationKeyEvent>;

// The full standard hold chord; control alone gives no event.
constexpr quint64 both = control | function;

ShortcutBinding standardDictate()
{
    return ShortcutBinding::standard(ShortcutAction::Dictate);
}

ShortcutBinding standardHandsFree()
{
    return ShortcutBinding::standard(ShortcutAction::HandsFreeDictation);
}

} // namespace

TEST(DictationKeyReaderTest, TheStandardKeysGiveHoldAndHandsFreeEventsFromTheSamePresses)
{
    DictationKeyReader reader(standardDictate(), standardHandsFree());
    // The chord is released as soon as one of its keys goes up, as at 0.2 s with control still
    // down. The press at 0.4 s follows a short tap and gives HandsFree first, then HoldPressed; a
    // gesture that got them the other way round would begin a held dictation. The press at 0.7 s
    // is only a hold, because the double tap was used up.
    const struct {
        double time;
        quint64 flags;
        Events events;
    } steps[] = {
        { 0, control, {} },
        { 0.05, both, { DictationKeyEvent::HoldPressed } },
        { 0.2, control, { DictationKeyEvent::HoldReleased } },
        { 0.4, both, { DictationKeyEvent::HandsFree, DictationKeyEvent::HoldPressed } },
        { 0.5, none, { DictationKeyEvent::HoldReleased } },
        { 0.7, both, { DictationKeyEvent::HoldPressed } },
        { 3.0, none, { DictationKeyEvent::HoldReleased } },
    };
    for (const auto& step : steps)
        EXPECT_EQ(reader.flagsChanged(step.flags, at(step.time)), step.events) << "at " << step.time;
}

TEST(DictationKeyReaderTest, KeysInterruptAHoldAndEscapeCountsOnlyWhenArmed)
{
    DictationKeyReader reader(standardDictate(), standardHandsFree());
    EXPECT_EQ(reader.keyDown(0), Events {}) << "not holding, unarmed";
    // The reader takes code 53 for Escape; code 0 plays an ordinary key here.
    EXPECT_EQ(reader.keyDown(53), Events {});
    reader.isArmed = true;
    EXPECT_EQ(reader.keyDown(53), Events { DictationKeyEvent::Escape });
    EXPECT_EQ(reader.keyDown(0), Events {});

    reader.flagsChanged(both, at(0));
    EXPECT_EQ(reader.keyDown(53), Events { DictationKeyEvent::Escape }) << "armed and holding: Escape only";
    EXPECT_EQ(reader.keyDown(0), Events { DictationKeyEvent::Interrupted });
    // Unarmed, Escape is treated like any other key and interrupts the hold.
    reader.isArmed = false;
    EXPECT_EQ(reader.keyDown(53), Events { DictationKeyEvent::Interrupted });
}

TEST(DictationKeyReaderTest, AKeyOrAClickBreaksAHandsFreeTap)
{
    // Both kinds of input fall between the two taps. Without them, a second press this soon after
    // the first would also give HandsFree.
    for (const bool isKey : { true, false }) {
        DictationKeyReader reader(standardDictate(), standardHandsFree());
        reader.flagsChanged(both, at(0));
        reader.flagsChanged(none, at(0.1));
        if (isKey)
            reader.keyDown(0);
        else
            reader.otherInput();
        EXPECT_EQ(reader.flagsChanged(both, at(0.2)), Events { DictationKeyEvent::HoldPressed }) << (isKey ? "key" : "click");
    }
}

TEST(DictationKeyReaderTest, NewBindingsAndResetsReleaseAHeldChordOnce)
{
    DictationKeyReader reader(standardDictate(), standardHandsFree());
    reader.flagsChanged(both, at(0));
    const ShortcutBinding optionHold { ShortcutBinding::Hold { Modifier::Control | Modifier::Option } };
    // The old chord is still down when the bindings change, so its release is reported here.
    // Lifting the keys afterwards must not report it again.
    EXPECT_EQ(reader.setBindings(optionHold, standardHandsFree()), Events { DictationKeyEvent::HoldReleased });
    EXPECT_EQ(reader.flagsChanged(none, at(0.5)), Events {});
    EXPECT_EQ(reader.flagsChanged(control | option | shift, at(1)), Events { DictationKeyEvent::HoldPressed })
        << "extra modifiers don't block the new chord";
    EXPECT_EQ(reader.keyDown(0), Events { DictationKeyEvent::Interrupted });

    // The first reset releases the held chord and the second has nothing left to release, so
    // repeated resets send no stray events.
    EXPECT_EQ(reader.reset(), Events { DictationKeyEvent::HoldReleased });
    EXPECT_EQ(reader.reset(), Events {});
    EXPECT_EQ(reader.keyDown(0), Events {}) << "no longer holding";
    EXPECT_EQ(reader.flagsChanged(control | option, at(2)), Events { DictationKeyEvent::HoldPressed })
        << "the next word with the chord held presses it again";
}

TEST(DictationKeyReaderTest, AHandsFreeTapOfOneKeyIgnoresTheHoldChord)
{
    // The hold chord needs control as well, so function alone never presses it and the double tap
    // gives HandsFree without HoldPressed.
    const ShortcutBinding functionTwice { ShortcutBinding::DoubleTap { Modifier::Function } };
    DictationKeyReader reader(standardDictate(), functionTwice);
    reader.flagsChanged(function, at(0));
    reader.flagsChanged(none, at(0.1));
    EXPECT_EQ(reader.flagsChanged(function, at(0.3)), Events { DictationKeyEvent::HandsFree });
    reader.flagsChanged(none, at(0.4));

    // Function goes down twice within 0.2 s, which would be a double tap, but the second press
    // brings control along and counts only as the hold chord.
    reader.flagsChanged(function, at(1));
    reader.flagsChanged(none, at(1.1));
    EXPECT_EQ(reader.flagsChanged(both, at(1.2)), Events { DictationKeyEvent::HoldPressed })
        << "control is outside the hands-free keys";
}

TEST(DictationKeyReaderTest, TellsWhetherTheHandsFreeKeysCoverTheHoldKeys)
{
    // The keys are shared when the hands-free modifiers include all those of the hold chord.
    // Adding shift to control and function still covers them; function alone lacks control.
    const ShortcutBinding controlFunctionShiftTwice { ShortcutBinding::DoubleChord {
        Modifier::Control | Modifier::Function | Modifier::Shift } };
    const ShortcutBinding functionTwice { ShortcutBinding::DoubleTap { Modifier::Function } };
    const ShortcutBinding commandTwice { ShortcutBinding::DoubleTap { Modifier::Command } };
    // A hold can't serve as a hands-free shortcut, so its shift is ignored and the standard keys
    // are compared instead.
    const ShortcutBinding holdNotDoubled { ShortcutBinding::Hold { Modifier::Shift } };
    EXPECT_TRUE(DictationKeyReader::handsFreeSharesDictateKeys(standardDictate(), standardHandsFree()));
    EXPECT_TRUE(DictationKeyReader::handsFreeSharesDictateKeys(standardDictate(), controlFunctionShiftTwice));
    EXPECT_FALSE(DictationKeyReader::handsFreeSharesDictateKeys(standardDictate(), functionTwice));
    EXPECT_FALSE(DictationKeyReader::handsFreeSharesDictateKeys(standardDictate(), commandTwice));
    EXPECT_TRUE(DictationKeyReader::handsFreeSharesDictateKeys(standardDictate(), holdNotDoubled))
        << "a hands-free binding of the wrong shape falls back to control and function";
}
