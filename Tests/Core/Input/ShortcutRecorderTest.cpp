/*
 * Plays timed modifier and key inputs into a `ShortcutRecorder` and checks what it answers to each
 * one. Small builders make the inputs and the expected outcomes, and `play` feeds a list to one
 * new recorder, which remembers earlier inputs, so their order and times decide the result. A
 * table covers the gestures for each kind of action, and a separate test keeps one recorder going
 * past a rejection.
 */
#include "Core/Input/ShortcutRecorder.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Outcome = ShortcutRecorder::Outcome;

// Times are offsets from a fixed moment, so the gaps between taps never depend on the clock of the
// machine running the tests.
const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

// `held` is the whole set of modifiers down after the change, not the one that changed. Letting go
// of Option while Control stays down is `flags(controlKey, ms)`, and `flags({}, ms)` means that
// all are up.
ShortcutRecorderInput flags(Modifiers held, qint64 ms)
{
    return { ShortcutRecorderInput::Flags { held, start.addMSecs(ms) } };
}

ShortcutRecorderInput key(qint64 ms)
{
    return { ShortcutRecorderInput::Key { start.addMSecs(ms) } };
}

// Returns the same optional type that `handle` gives, so expected and actual values compare
// directly, with `noOutcome` in the same list.
std::optional<Outcome> recorded(ShortcutBinding binding)
{
    return Outcome { Outcome::Recorded { binding } };
}

std::optional<Outcome> rejected(QStringView reason)
{
    return Outcome { Outcome::Rejected { reason.toString() } };
}

// The outcome of each input, in order.
QList<std::optional<Outcome>> play(ShortcutAction action, const QList<ShortcutRecorderInput>& inputs)
{
    ShortcutRecorder recorder(action);
    QList<std::optional<Outcome>> outcomes;
    // An empty answer is appended too, so outcome i belongs to input i, and an outcome that comes
    // too early or too late fails the comparison.
    for (const ShortcutRecorderInput& input : inputs)
        outcomes.append(recorder.handle(input));
    return outcomes;
}

constexpr Modifier controlKey = Modifier::Control;
constexpr Modifier optionKey = Modifier::Option;
constexpr Modifier shiftKey = Modifier::Shift;
constexpr Modifier functionKey = Modifier::Function;
const std::optional<Outcome> noOutcome;

TEST(ShortcutRecorderTest, GesturesBecomeBindingsOfTheActionsKind)
{
    struct Case {
        const char* name;
        ShortcutAction action;
        QList<ShortcutRecorderInput> inputs;
        // Needs one entry for each input, or the lists differ in length and the case fails.
        QList<std::optional<Outcome>> outcomes;
    };
    // A gesture is judged when all modifiers are up. In the largest chord case the held counts run
    // 1, 2, 1, 2, 0, and the first pair wins over the later one of equal size. For double taps the
    // gap runs from release to next press: 100 to 400 is 300 ms and pairs, 100 to 601 is 501 ms
    // and does not, but the tap ending at 700 then pairs with the press at 1100.
    const Case cases[] = {
        { "a chord whose keys go up in any order", ShortcutAction::PushToTalk,
            { flags(controlKey, 0), flags(controlKey | optionKey, 50), flags(controlKey, 300), flags({}, 350) },
            { noOutcome, noOutcome, noOutcome, recorded({ ShortcutBinding::Hold { controlKey | optionKey } }) } },
        { "one key held", ShortcutAction::PushToTalk, { flags(controlKey, 0), flags({}, 200) },
            { noOutcome, rejected(ShortcutRecorder::needsTwoKeys) } },
        { "a key during the press is rejected once", ShortcutAction::Dictate,
            { flags(controlKey, 0), key(10), key(20), flags({}, 30) },
            { noOutcome, rejected(ShortcutRecorder::modifiersOnly), noOutcome, noOutcome } },
        { "a key alone", ShortcutAction::PushToTalk, { key(0) }, { rejected(ShortcutRecorder::modifiersOnly) } },
        { "the largest chord counts, not the last", ShortcutAction::PushToTalk,
            { flags(controlKey, 0), flags(controlKey | optionKey, 10), flags(optionKey, 20), flags(optionKey | shiftKey, 30),
                flags({}, 40) },
            { noOutcome, noOutcome, noOutcome, noOutcome, recorded({ ShortcutBinding::Hold { controlKey | optionKey } }) } },
        { "a double tap within the gap", ShortcutAction::TextMode,
            { flags(controlKey, 0), flags({}, 100), flags(controlKey, 400), flags({}, 500) },
            { noOutcome, noOutcome, noOutcome, recorded({ ShortcutBinding::DoubleTap { controlKey } }) } },
        { "a pause too long makes the second tap the first of a new pair", ShortcutAction::TextMode,
            { flags(controlKey, 0), flags({}, 100), flags(controlKey, 601), flags({}, 700), flags(controlKey, 1100),
                flags({}, 1200) },
            { noOutcome, noOutcome, noOutcome, noOutcome, noOutcome, recorded({ ShortcutBinding::DoubleTap { controlKey } }) } },
        { "text mode takes one key", ShortcutAction::TextMode, { flags(controlKey | optionKey, 0), flags({}, 100) },
            { noOutcome, rejected(ShortcutRecorder::oneKeyTwice) } },
        { "hands-free takes a double chord", ShortcutAction::HandsFreeDictation,
            { flags(controlKey | functionKey, 0), flags({}, 100), flags(controlKey | functionKey, 300), flags({}, 400) },
            { noOutcome, noOutcome, noOutcome, recorded({ ShortcutBinding::DoubleChord { controlKey | functionKey } }) } },
        { "a tap then a chord is no pair", ShortcutAction::HandsFreeDictation,
            { flags(controlKey, 0), flags({}, 100), flags(controlKey | functionKey, 200), flags({}, 300) },
            { noOutcome, noOutcome, noOutcome, noOutcome } },
        { "a key between the taps breaks the pair", ShortcutAction::TextMode,
            { flags(controlKey, 0), flags({}, 100), key(150), flags(controlKey, 200), flags({}, 300) },
            { noOutcome, noOutcome, rejected(ShortcutRecorder::modifiersOnly), noOutcome, noOutcome } },
        { "escape cancels whatever is held", ShortcutAction::PushToTalk,
            { flags(controlKey, 0), { ShortcutRecorderInput::Escape {} } },
            { noOutcome, Outcome { Outcome::Cancelled {} } } },
    };
    for (const Case& test : cases)
        EXPECT_EQ(play(test.action, test.inputs), test.outcomes) << test.name;
}

// A rejection must clear the failed gesture: the lone Control from the first press may not leak
// into the Shift and Option chord recorded next by the same recorder.
TEST(ShortcutRecorderTest, ARejectionLeavesTheRecorderReady)
{
    ShortcutRecorder recorder(ShortcutAction::PushToTalk);
    EXPECT_EQ(recorder.handle(flags(controlKey, 0)), noOutcome);
    EXPECT_EQ(recorder.handle(flags({}, 10)), rejected(ShortcutRecorder::needsTwoKeys));
    // Both modifiers arrive in a single input here, so a chord needs no step with just one key
    // down.
    EXPECT_EQ(recorder.handle(flags(shiftKey | optionKey, 20)), noOutcome);
    EXPECT_EQ(recorder.handle(flags({}, 30)), recorded({ ShortcutBinding::Hold { shiftKey | optionKey } }));
}

} // namespace
} // namespace velkin
