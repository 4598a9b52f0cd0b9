#include "Core/Input/ShortcutRecorder.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Outcome = ShortcutRecorder::Outcome;

const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

ShortcutRecorderInput flags(Modifiers held, qint64 ms)
{
    return { ShortcutRecorderInput::Flags { held, start.addMSecs(ms) } };
}

ShortcutRecorderInput key(qint64 ms)
{
    return { ShortcutRecorderInput::Key { start.addMSecs(ms) } };
}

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
    for (const ShortcutRecorderInput& input : inputs)
        outcomes.append(recorder.handle(input));
    return outcomes;
}

constexpr Modifier control = Modifier::Control;
constexpr Modifier option = Modifier::Option;
constexpr Modifier shift = Modifier::Shift;
constexpr Modifier function = Modifier::Function;
const std::optional<Outcome> none;

TEST(ShortcutRecorderTest, GesturesBecomeBindingsOfTheActionsKind)
{
    struct Case {
        const char* name;
        ShortcutAction action;
        QList<ShortcutRecorderInput> inputs;
        QList<std::optional<Outcome>> outcomes;
    };
    const Case cases[] = {
        { "a chord whose keys go up in any order", ShortcutAction::PushToTalk,
            { flags(control, 0), flags(control | option, 50), flags(control, 300), flags({}, 350) },
            { none, none, none, recorded({ ShortcutBinding::Hold { control | option } }) } },
        { "one key held", ShortcutAction::PushToTalk, { flags(control, 0), flags({}, 200) },
            { none, rejected(ShortcutRecorder::needsTwoKeys) } },
        { "a key during the press is rejected once", ShortcutAction::Dictate,
            { flags(control, 0), key(10), key(20), flags({}, 30) },
            { none, rejected(ShortcutRecorder::modifiersOnly), none, none } },
        { "a key alone", ShortcutAction::PushToTalk, { key(0) }, { rejected(ShortcutRecorder::modifiersOnly) } },
        { "the largest chord counts, not the last", ShortcutAction::PushToTalk,
            { flags(control, 0), flags(control | option, 10), flags(option, 20), flags(option | shift, 30),
                flags({}, 40) },
            { none, none, none, none, recorded({ ShortcutBinding::Hold { control | option } }) } },
        { "a double tap within the gap", ShortcutAction::TextMode,
            { flags(control, 0), flags({}, 100), flags(control, 400), flags({}, 500) },
            { none, none, none, recorded({ ShortcutBinding::DoubleTap { control } }) } },
        { "a pause too long makes the second tap the first of a new pair", ShortcutAction::TextMode,
            { flags(control, 0), flags({}, 100), flags(control, 601), flags({}, 700), flags(control, 1100),
                flags({}, 1200) },
            { none, none, none, none, none, recorded({ ShortcutBinding::DoubleTap { control } }) } },
        { "text mode takes one key", ShortcutAction::TextMode, { flags(control | option, 0), flags({}, 100) },
            { none, rejected(ShortcutRecorder::oneKeyTwice) } },
        { "hands-free takes a double chord", ShortcutAction::HandsFreeDictation,
            { flags(control | function, 0), flags({}, 100), flags(control | function, 300), flags({}, 400) },
            { none, none, none, recorded({ ShortcutBinding::DoubleChord { control | function } }) } },
        { "a tap then a chord is no pair", ShortcutAction::HandsFreeDictation,
            { flags(control, 0), flags({}, 100), flags(control | function, 200), flags({}, 300) },
            { none, none, none, none } },
        { "a key between the taps breaks the pair", ShortcutAction::TextMode,
            { flags(control, 0), flags({}, 100), key(150), flags(control, 200), flags({}, 300) },
            { none, none, rejected(ShortcutRecorder::modifiersOnly), none, none } },
        { "escape cancels whatever is held", ShortcutAction::PushToTalk,
            { flags(control, 0), { ShortcutRecorderInput::Escape {} } },
            { none, Outcome { Outcome::Cancelled {} } } },
    };
    for (const Case& test : cases)
        EXPECT_EQ(play(test.action, test.inputs), test.outcomes) << test.name;
}

TEST(ShortcutRecorderTest, ARejectionLeavesTheRecorderReady)
{
    ShortcutRecorder recorder(ShortcutAction::PushToTalk);
    EXPECT_EQ(recorder.handle(flags(control, 0)), none);
    EXPECT_EQ(recorder.handle(flags({}, 10)), rejected(ShortcutRecorder::needsTwoKeys));
    EXPECT_EQ(recorder.handle(flags(shift | option, 20)), none);
    EXPECT_EQ(recorder.handle(flags({}, 30)), recorded({ ShortcutBinding::Hold { shift | option } }));
}

} // namespace
} // namespace velkin
