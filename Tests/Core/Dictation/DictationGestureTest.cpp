/*
 * Plays timed key events into a DictationGesture and checks the command that each one returns, if
 * any. The gesture carries its phase from one event to the next, so the order and times of a
 * script decide the answers. A cancel makes it idle at once, while a finish leaves it active and
 * busy until the session is reported ended or Escape cancels it.
 */
#include "Core/Dictation/DictationGesture.h"

#include "TapScript.h"

#include <gtest/gtest.h>

using namespace velkin;
using TapScript::at;

namespace {

using Key = DictationKeyEvent;
using Answer = std::optional<DictationCommand>;

// The event is taken in without a command.
const Answer noAnswer;
// The flag of Begin tells whether the dictation starts hands-free.
const Answer beginHeld = DictationCommand { DictationCommand::Begin { false } };
const Answer beginHandsFree = DictationCommand { DictationCommand::Begin { true } };
const Answer makeHandsFree = DictationCommand { DictationCommand::MakeHandsFree {} };
const Answer finish = DictationCommand { DictationCommand::Finish {} };
const Answer cancelTap = DictationCommand { DictationCommand::Cancel { DictationCancel::Tap } };
const Answer cancelEscape = DictationCommand { DictationCommand::Cancel { DictationCancel::Escape } };

struct Step {
    // Seconds on the script's own time line, turned into a time point by at().
    double time;
    Key event;
    Answer answer;
};

struct Script {
    const char* name;
    QList<Step> steps;
    // Whether the hands-free shortcut includes the dictate keys, so that one press can arrive as
    // two events.
    bool sharedKeys = true;
    // Rows that end in a finish set this to true, since the gesture is then still busy.
    bool activeAfterwards = false;
};

} // namespace

TEST(DictationGestureTest, TurnsKeyEventsIntoCommands)
{
    // The minimum hold is inclusive: 0.3 s finishes, 0.29 s is a tap and cancels. On shared keys
    // the press that gives HandsFree also gives HoldPressed at the same time. That one must not
    // finish the dictation it just began, so only a press after a release does, as at 2 s. On
    // separate keys no such extra press comes, and the first HoldPressed finishes. In the double
    // tap, the first tap's dictation is cancelled before the hands-free one begins.
    const Script scripts[] = {
        { "a hold of exactly the minimum", { { 0, Key::HoldPressed, beginHeld }, { 0.3, Key::HoldReleased, finish } }, true, true },
        { "a shorter hold is a tap", { { 0, Key::HoldPressed, beginHeld }, { 0.29, Key::HoldReleased, cancelTap } } },
        { "a second press while holding",
          { { 0, Key::HoldPressed, beginHeld }, { 0.1, Key::HoldPressed, noAnswer }, { 1, Key::HoldReleased, finish } }, true, true },
        { "another key while holding", { { 0, Key::HoldPressed, beginHeld }, { 0.5, Key::Interrupted, cancelTap } } },
        { "Escape while holding", { { 0, Key::HoldPressed, beginHeld }, { 0.5, Key::Escape, cancelEscape } } },
        { "nothing to end while idle",
          { { 0, Key::Escape, noAnswer }, { 0.1, Key::HoldReleased, noAnswer }, { 0.2, Key::Interrupted, noAnswer } } },
        { "hands-free while holding",
          { { 0, Key::HoldPressed, beginHeld }, { 0.5, Key::HandsFree, makeHandsFree }, { 0.6, Key::HoldPressed, noAnswer },
            { 0.7, Key::HoldReleased, noAnswer }, { 2, Key::HoldPressed, finish } },
          true, true },
        { "hands-free twice", { { 0, Key::HandsFree, beginHandsFree }, { 1, Key::HandsFree, finish } }, true, true },
        { "hands-free on the shared keys waits for a release",
          { { 0, Key::HandsFree, beginHandsFree }, { 0, Key::HoldPressed, noAnswer }, { 0.1, Key::HoldReleased, noAnswer },
            { 1, Key::Interrupted, noAnswer }, { 2, Key::HoldPressed, finish } },
          true, true },
        { "hands-free on keys of its own", { { 0, Key::HandsFree, beginHandsFree }, { 1, Key::HoldPressed, finish } }, false, true },
        { "Escape while hands-free", { { 0, Key::HandsFree, beginHandsFree }, { 1, Key::Escape, cancelEscape } } },
        { "only Escape ends a busy gesture",
          { { 0, Key::HoldPressed, beginHeld }, { 1, Key::HoldReleased, finish }, { 1.1, Key::HoldPressed, noAnswer },
            { 1.2, Key::HoldReleased, noAnswer }, { 1.3, Key::HandsFree, noAnswer }, { 1.4, Key::Interrupted, noAnswer },
            { 1.5, Key::Escape, cancelEscape } } },
        { "a double tap of the shared standard keys",
          { { 0, Key::HoldPressed, beginHeld }, { 0.15, Key::HoldReleased, cancelTap }, { 0.3, Key::HandsFree, beginHandsFree },
            { 0.3, Key::HoldPressed, noAnswer }, { 0.4, Key::HoldReleased, noAnswer }, { 2, Key::HoldPressed, finish } },
          true, true },
    };
    for (const Script& script : scripts) {
        DictationGesture gesture(std::chrono::milliseconds(300));
        // Set before the first event, because it decides how a HoldPressed after HandsFree is
        // answered.
        gesture.handsFreeSharesDictateKeys = script.sharedKeys;
        for (qsizetype i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            // Steps are counted from one in the message. A wrong answer early on can make later
            // steps of the same script fail too.
            EXPECT_EQ(gesture.handle(step.event, at(step.time)), step.answer) << script.name << ", step " << i + 1;
        }
        EXPECT_EQ(gesture.isActive(), script.activeAfterwards) << script.name;
    }
}

TEST(DictationGestureTest, AnEndedSessionMakesRoomForTheNextDictation)
{
    DictationGesture gesture(std::chrono::milliseconds(300));
    gesture.handle(Key::HoldPressed, at(0));
    // A hold of one second is past the minimum, so this finishes and leaves the gesture busy.
    gesture.handle(Key::HoldReleased, at(1));
    ASSERT_EQ(gesture.phase, DictationGesture::Phase(DictationGesture::Busy {}));
    // Without this call the next press would get no command, as in the busy script above.
    gesture.sessionEnded();
    EXPECT_FALSE(gesture.isActive());
    EXPECT_EQ(gesture.handle(Key::HoldPressed, at(2)), beginHeld);
    // Holding keeps the time of the press, from which the release measures the length of the hold.
    EXPECT_EQ(gesture.phase, DictationGesture::Phase(DictationGesture::Holding { at(2) }));
}
