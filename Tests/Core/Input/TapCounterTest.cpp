/*
 * Runs scripts of timed inputs through a `TapCounter` that watches Control and checks its answer
 * at each step. Each script gets a new counter, and its steps share that counter's state, so they
 * only make sense in order. A double tap is not answered at its second release: it falls due 0.4 s
 * later, leaving room for a third tap, unless other input settles it sooner.
 */
#include "Core/Input/TapCounter.h"

#include "TapScript.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::TapScript;

namespace {

using Event = TapCounter::Event;

// One input of a scripted gesture and what the counter must answer.
struct TapStep {
    enum Kind {
        // A flag word at the time.
        Flags,
        // Another key (or a click) at the time; Escape when `flags` is 1.
        Other,
        // expire() at the time.
        Expire,
        // doubleDueAt() must be the time, or absent for a negative time.
        Due,
    };
    Kind kind;
    // Seconds after the fixed start in `at`. For `Other` steps it only shows the place in the
    // script, since `handleOtherInput` takes no time.
    double time;
    quint64 flags = 0;
    // Left empty, it still checks something: the counter must answer nothing at this step. `Due`
    // steps don't use it.
    std::optional<Event> answer = std::nullopt;
};

TapStep down(double time, std::optional<Event> answer = std::nullopt)
{
    return { TapStep::Flags, time, control, answer };
}

TapStep up(double time, std::optional<Event> answer = std::nullopt)
{
    return { TapStep::Flags, time, none, answer };
}

// For flag words other than plain Control down or up. It takes no answer, so the counter must stay
// silent on such a word.
TapStep word(double time, quint64 flags)
{
    return { TapStep::Flags, time, flags };
}

TapStep other(double time, std::optional<Event> answer = std::nullopt)
{
    return { TapStep::Other, time, 0, answer };
}

TapStep escape(double time)
{
    return { TapStep::Other, time, 1 };
}

TapStep expire(double time, std::optional<Event> answer = std::nullopt)
{
    return { TapStep::Expire, time, 0, answer };
}

TapStep due(double time)
{
    return { TapStep::Due, time };
}

// The negative time makes `run` expect that no double is pending.
const TapStep noDue { TapStep::Due, -1 };

struct Script {
    const char* name;
    QList<TapStep> steps;
};

void run(const Script& script)
{
    TapCounter counter(Modifier::Control);
    for (qsizetype i = 0; i < script.steps.size(); ++i) {
        const TapStep& step = script.steps[i];
        // Steps are counted from 1 in failure messages, so "step 3" is the third entry of the
        // script.
        const std::string where = std::string(script.name) + ", step " + std::to_string(i + 1);
        switch (step.kind) {
        case TapStep::Flags:
            EXPECT_EQ(counter.handle(step.flags, at(step.time)), step.answer) << where;
            break;
        case TapStep::Other:
            EXPECT_EQ(counter.handleOtherInput(step.flags == 1), step.answer) << where;
            break;
        case TapStep::Expire:
            EXPECT_EQ(counter.expire(at(step.time)), step.answer) << where;
            break;
        case TapStep::Due:
            // Wrapping the time in `std::optional` gives both branches a common type;
            // `std::nullopt` and a bare `QDateTime` have none.
            EXPECT_EQ(counter.doubleDueAt(), step.time < 0 ? std::nullopt : std::optional(at(step.time))) << where;
            break;
        }
    }
}

} // namespace

TEST(TapCounterTest, DoubleTapsFallDueOrAreFlushed)
{
    // With the second release at 0.4 the double is due at 0.8, so `expire(0.79)` answers nothing
    // and `expire(0.8)` answers it once. Another key hands out the pending double at once, while
    // Escape drops it. A press at 1.0, past the due time of 0.7, answers the old double and also
    // begins a new pair. A tap lasts at most 0.3 s, that limit included.
    const Script scripts[] = {
        { "two taps, then nothing",
          { down(0), up(0.1), down(0.3), up(0.4), due(0.8), expire(0.79), expire(0.8, Event::Double), noDue, expire(2) } },
        { "two taps, then another key", { down(0), up(0.1), down(0.2), up(0.3), other(0.4, Event::Double), noDue } },
        { "two taps, then Escape", { down(0), up(0.1), down(0.2), up(0.3), escape(0.4), noDue, expire(1) } },
        { "two taps, then a late press",
          { down(0), up(0.1), down(0.2), up(0.3), down(1.0, Event::Double), up(1.1), down(1.2), up(1.3), due(1.7) } },
        { "one tap, then a long press", { down(0), up(0.1), down(0.2), up(0.9, Event::Double), noDue } },
        { "a press of exactly the tap maximum is a tap", { down(0), up(0.3), down(0.5), up(0.6), due(1.0) } },
        { "a longer press is no tap", { down(0), up(0.31), down(0.5), up(0.6), noDue } },
        { "caps lock between taps changes nothing",
          { down(0), up(0.1), word(0.15, capsLock), word(0.2, control | capsLock), word(0.3, capsLock), due(0.7) } },
    };
    for (const Script& script : scripts)
        run(script);
}

TEST(TapCounterTest, AThirdTapIsATripleAndItsPressCountsForNothingElse)
{
    // The triple is answered on the third press, not its release, and a press exactly at the due
    // time still counts. That press must not serve as a first tap as well: after the triple at
    // 0.4, the tap ending at 0.55 leaves nothing due, and only the next one, ending at 0.65, makes
    // a double due at 1.05.
    const Script scripts[] = {
        { "three taps", { down(0), up(0.1), down(0.2), up(0.3), down(0.5, Event::Triple), up(0.6), noDue, expire(2) } },
        { "the third press exactly at the due time",
          { down(0), up(0.1), down(0.3), up(0.4), down(0.8, Event::Triple), up(0.85), down(0.9), up(1.0), down(1.1), up(1.2),
            due(1.6) } },
        { "a long third press", { down(0), up(0.1), down(0.2), up(0.3), down(0.5, Event::Triple), up(2.0), noDue } },
        { "a quick tap right after a triple is a first tap, not a second",
          { down(0), up(0.1), down(0.2), up(0.3), down(0.4, Event::Triple), up(0.45), down(0.5), up(0.55), noDue,
            down(0.6), up(0.65), due(1.05) } },
    };
    for (const Script& script : scripts)
        run(script);
}

TEST(TapCounterTest, AnythingElseBreaksTheSequence)
{
    // Each script ends with a tap that would complete a double had the sequence survived, so
    // `noDue` proves the break. The last gap runs from 0.1 to 0.51, just over the limit. Shift
    // between taps breaks the pair, although caps lock does not.
    const Script scripts[] = {
        { "another modifier during the press",
          { down(0), word(0.05, control | option), word(0.1, control), up(0.15), down(0.3), up(0.35), noDue } },
        { "another modifier between taps", { down(0), up(0.1), word(0.15, shift), word(0.2, none), down(0.3), up(0.35), noDue } },
        { "a key during the press, as in control and a letter",
          { down(0), other(0.1), up(0.2), down(0.3), up(0.35), noDue } },
        { "a gap longer than 0.4 s", { down(0), up(0.1), down(0.51), up(0.6), noDue } },
    };
    for (const Script& script : scripts)
        run(script);
}
