/*
 * Checks the tour card's models and the frames that turn them into drawable values, with no window
 * and no running clock. A test puts a model into a state, mostly by replaying tour events into its
 * progress, then gives the frame a fixed time with setNow and reads positions, fades, texts and
 * key lights back. The frame derives its motions from that time and the stamps kept in the model,
 * so each expected number belongs to one pair of stamp and time. In the other direction, clicks
 * and drafts pass through the frame or model to the callback given to setSend, which the tests use
 * to collect actions.
 */
#include "Onboarding/Tour/InterviewCardModel.h"
#include "Onboarding/Tour/TourModel.h"
#include "Onboarding/Tour/Views/InterviewCardFrame.h"
#include "Onboarding/Tour/Views/TourCardFrame.h"
#include "Onboarding/OnboardingTestTime.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace Qt::StringLiterals;


// Replays the events in order into a fresh progress. A finished turn needs an outcome, so it goes
// through its own factory and counts as replied; the other kinds carry nothing more.
TourProgress progressAfter(const QList<TourEvent::Kind>& kinds)
{
    TourProgress progress;
    for (const TourEvent::Kind kind : kinds)
        progress.apply(kind == TourEvent::Kind::TurnFinished ? TourEvent::turnFinished(TurnOutcome::Replied)
                                                             : TourEvent::of(kind));
    return progress;
}

using K = TourEvent::Kind;
// These lists build on each other, so each must stay below the one it extends: constants in one
// file are initialised from top to bottom. A change to an early list moves the start of every
// later step.
const QList<K> toTalk { K::VoiceDetected, K::ContinueClicked };
const QList<K> toInterview = toTalk + QList { K::TurnFinished, K::ContinueClicked };
// Unlike the other steps, the interview leads on without a ContinueClicked: its end alone brings
// the drawing step.
const QList<K> toDraw = toInterview + QList { K::InterviewFinished };
const QList<K> toCircle = toDraw + QList { K::TurnFinished, K::ContinueClicked };
const QList<K> toType = toCircle + QList { K::TurnFinished, K::ContinueClicked };

InterviewEvent bubble(const QString& text) { return { InterviewEvent::Bubble { text } }; }
InterviewEvent typing(bool on) { return { InterviewEvent::Typing { on } }; }
const InterviewEvent clear { InterviewEvent::ClearBubbles {} };

TEST(TourModelTest, WritesNotifyOnlyOnChangeAndTheAnswerIsSentAsTyped)
{
    TourModel model;
    EXPECT_EQ(model.talkChip(), u"\u201CHi there\u201D"_s);
    EXPECT_EQ(model.colorHex(), u"#3380FF"_s);
    QSignalSpy changes(&model, &TourModel::changed);
    // Both writes repeat what the model already holds, an empty time and its own progress, so
    // neither may signal.
    model.setStepShownAt(std::nullopt);
    model.setProgress(model.progress());
    EXPECT_EQ(changes.count(), 0);
    // Two different times are two changes, which makes the count 2.
    model.setStepShownAt(at(1));
    model.setStepShownAt(at(2));
    EXPECT_EQ(changes.count(), 2);

    EXPECT_EQ(model.status(), std::nullopt) << "the microphone card has no status line";
    model.setActivity(BuddyMode::listening());
    EXPECT_EQ(model.status(), std::nullopt);
    model.setProgress(progressAfter(toTalk));
    EXPECT_EQ(model.status(), TourStatus::Listening);

    QList<TourAction> sent;
    model.setSend([&](const TourAction& action) { sent.append(action); });
    model.interview()->setDraft(u"Berlin"_s);
    model.submitInterviewDraft();
    // The first call sends the draft and empties it, so this second one finds an empty string and
    // sends that.
    model.submitInterviewDraft();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0], TourAction::answer({ InterviewAction::Typed { u"Berlin"_s } }));
    EXPECT_EQ(sent[1], TourAction::answer({ InterviewAction::Typed { QString() } })) << "an empty answer goes too";
    EXPECT_EQ(model.interview()->draft(), QString());
}

TEST(InterviewCardModelTest, BubblesTypingAndClears)
{
    InterviewCardModel card;
    EXPECT_EQ(card.animationEnd(), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    for (const char* text : { "a", "b", "c" })
        card.apply(bubble(QString::fromUtf8(text)), at(0));
    // The three bubbles before the reset took the ids 0 to 2. The reset drops the bubbles but not
    // the counter, so the next one gets 3.
    card.reset(at(1));
    card.apply(bubble(u"d"_s), at(2));
    ASSERT_EQ(card.bubbles().size(), 1);
    EXPECT_EQ(card.bubbles().first().id, 3) << "ids are never reused";
    // The bubble came at 2 and needs frames for a quarter of a second, hence 2.25.
    EXPECT_EQ(card.animationEnd(), at(2.25));

    card.apply(typing(true), at(3));
    card.apply(typing(true), at(4));
    // The second typing event, at 4, changes nothing, so the stamp stays at 3 and the motion
    // doesn't start over.
    EXPECT_EQ(card.typingChangedAt(), at(3)) << "the same state keeps its first stamp";
    card.apply(typing(false), at(5));
    EXPECT_EQ(card.typingChangedAt(), at(5));

    // The first clear moves "d" to the clearing bubbles. The second, at 7, replaces them with "e",
    // the only bubble that arrived in between.
    card.apply(clear, at(6));
    card.apply(bubble(u"e"_s), at(6.4));
    card.apply(clear, at(7));
    ASSERT_EQ(card.clearingBubbles().size(), 1);
    EXPECT_EQ(card.clearingBubbles().first().text, u"e"_s) << "d went with the first clear";
    // The newest clear sets the end: 7 plus 0.55 seconds.
    EXPECT_EQ(card.animationEnd(), at(7.55));
    // The argument names the clear by its start time. A late call for the clear at 6 must not
    // remove the bubbles of the one at 7.
    card.finishClear(at(6));
    EXPECT_EQ(card.clearingBubbles().size(), 1) << "an older clear's end changes nothing";
    card.finishClear(at(7));
    EXPECT_TRUE(card.clearingBubbles().isEmpty());
    EXPECT_EQ(card.clearStartedAt(), std::nullopt);

    QSignalSpy changes(&card, &InterviewCardModel::changed);
    // The end of the interview changes nothing the card shows, so it must not signal.
    card.apply({ InterviewEvent::Finished { true } }, at(8));
    EXPECT_EQ(changes.count(), 0);
}

TEST(TourCardFrameTest, TheHeaderAndContinueFollowTheStep)
{
    struct Case {
        QList<K> events;
        TourStep step;
        QSizeF size;
        bool back, sound, skip, shows, enabled;
    };
    // The first two rows differ only in the heard voice, which enables Continue. The last shows
    // that a skip from the very first step lands on the finale, where Skip and Continue are both
    // gone.
    const Case cases[] = {
        { {}, TourStep::MicTest, { 500, 571 }, false, false, true, true, false },
        { { K::VoiceDetected }, TourStep::MicTest, { 500, 571 }, false, false, true, true, true },
        { toInterview, TourStep::Interview, { 760, 595 }, true, true, true, false, false },
        { toType, TourStep::Type, { 500, 571 }, true, true, true, true, false },
        { { K::SkipClicked }, TourStep::Finale, { 500, 571 }, true, true, false, false, false },
    };
    // Each case gets its own model and frame, and no time for when the step was shown, so the
    // sizes are the resting ones and not a point on the way between two cards.
    for (const Case& c : cases) {
        TourModel model;
        model.setProgress(progressAfter(c.events));
        TourCardFrame frame;
        frame.setModel(&model);
        frame.setNow(at(0));
        const std::string name = std::to_string(int(c.step));
        EXPECT_EQ(frame.step(), int(c.step)) << name;
        EXPECT_EQ(QSizeF(frame.cardWidth(), frame.cardHeight()), c.size) << name;
        EXPECT_EQ(frame.showsBack(), c.back) << name;
        EXPECT_EQ(frame.showsSound(), c.sound) << name;
        EXPECT_EQ(frame.showsSkip(), c.skip) << name;
        EXPECT_EQ(frame.showsContinue(), c.shows) << name;
        EXPECT_EQ(frame.continueEnabled(), c.enabled) << name;
    }
}

TEST(TourCardFrameTest, TimedMotionsKeysAndActions)
{
    TourModel model;
    TourCardFrame frame;
    frame.setModel(&model);
    frame.setNow(at(0));
    // The pill rests on the first dot, then stretches towards the second.
    EXPECT_DOUBLE_EQ(frame.pillLower(), -62);
    model.setProgress(progressAfter(toTalk));
    model.setDotTo(1);
    model.setDotSlideStartedAt(at(0));
    // 40 ms into the slide the upper edge is already at -23 while the lower still rests at -62, so
    // for a moment the pill is longer than at rest.
    frame.setNow(at(0.04));
    EXPECT_DOUBLE_EQ(frame.pillLower(), -62);
    EXPECT_DOUBLE_EQ(frame.pillUpper(), -23);
    EXPECT_EQ(frame.animationEnd(), at(0.1));

    // The talk shortcut has two keys and only the first, Control, is down, so the faces must
    // differ.
    model.setHeldKeys({ Modifier::Control });
    ASSERT_EQ(frame.talkKeys().size(), 2);
    EXPECT_TRUE(frame.talkKeys()[0].value<TourKeyFace>().held);
    EXPECT_FALSE(frame.talkKeys()[1].value<TourKeyFace>().held);
    EXPECT_EQ(frame.statusText(), u"waiting for you..."_s);

    // The drawing card: keys, then chip, then warmth; all at once without a time.
    model.setProgress(progressAfter(toDraw));
    model.setStepShownAt(at(0));
    // After 0.8 seconds the keys are fully there and the chip hasn't begun, which pins their
    // order.
    frame.setNow(at(0.8));
    EXPECT_EQ(frame.drawKeys(), 1);
    EXPECT_EQ(frame.drawChip(), 0);
    // With no shown time there is nothing to animate from, so even the last part, the warmth,
    // stands at its end value.
    model.setStepShownAt(std::nullopt);
    EXPECT_EQ(frame.drawWarmth(), 1);

    // The typing card's key flashes 0.3 s in, and lights just after a tap.
    model.setHeldKeys({});
    model.setProgress(progressAfter(toType));
    model.setStepShownAt(at(0));
    frame.setNow(at(0.35));
    EXPECT_TRUE(frame.textKey().held);
    frame.setNow(at(0.5));
    EXPECT_FALSE(frame.textKey().held);
    // The tap is 0.1 seconds old at the frame's time of 0.5, so the key is lit, without a new
    // setNow. At 0.61 the tap is 0.21 seconds old and the light is out again.
    model.setControlDownAt(at(0.4));
    EXPECT_TRUE(frame.textKey().held);
    frame.setNow(at(0.61));
    EXPECT_FALSE(frame.textKey().held);
    EXPECT_EQ(frame.textKey().glyph, u"Ctrl"_s);

    QList<TourAction> sent;
    model.setSend([&](const TourAction& action) { sent.append(action); });
    // Continue isn't enabled on this step, as the toType row above shows, yet the tap is sent: the
    // frame passes clicks on and leaves it to the receiver to judge them.
    frame.continueTapped();
    frame.toggleSound();
    frame.openMicMenu();
    EXPECT_EQ(sent, (QList { TourAction::of(TourAction::Kind::ContinueTapped),
                        TourAction::of(TourAction::Kind::ToggleSound), TourAction::of(TourAction::Kind::OpenMicMenu) }));
}

TEST(TourCardFrameTest, KeysBarsAndTheCardFadeBetweenTheirStates)
{
    TourModel model;
    TourCardFrame frame;
    frame.setModel(&model);

    // A reading lifts the meter: its middle bars take their colour over a
    // quarter of a second.
    model.feedLevel(0.5, at(0));
    // Half of the quarter second has passed, so the middle bar is halfway to its colour.
    frame.setNow(at(0.125));
    ASSERT_EQ(frame.barLights().size(), 16);
    EXPECT_NEAR(frame.barLights()[7], 0.5, 1e-9);

    // A key lights over a few frames when it goes down and darkens when it
    // comes up; the card asks for frames until it has.
    model.setProgress(progressAfter(toTalk));
    model.setHeldKeys({ Modifier::Control }, at(1));
    frame.setNow(at(1.03));
    ASSERT_EQ(frame.talkLights().size(), 2);
    EXPECT_GT(frame.talkLights()[0], 0);
    EXPECT_LT(frame.talkLights()[0], 1);
    EXPECT_EQ(frame.talkLights()[1], 0);
    // The key went down at 1, so frames are needed for at least another 65 ms. An earlier end
    // would leave the key stuck half lit.
    EXPECT_GE(frame.animationEnd(), at(1.065));
    frame.setNow(at(1.2));
    EXPECT_EQ(frame.talkLights()[0], 1);
    model.setHeldKeys({}, at(2));
    frame.setNow(at(2.025));
    // 25 ms after the release an eighth of the light is left.
    EXPECT_NEAR(frame.talkLights()[0], 0.125, 1e-9);
    frame.setNow(at(2.5));
    // This call passes no time, so there is no start for a fade: the released key reads 0 and the
    // pressed one 1 at once.
    model.setHeldKeys({ Modifier::Option });
    EXPECT_EQ(frame.talkLights(), (QList<double> { 0, 1 })) << "without a time a key stands as it is";

    // From the talk card to the wide interview card: the talk card fades
    // out with its keys and Continue while the card grows.
    model.setProgress(progressAfter(toInterview));
    model.setDotFrom(1);
    model.setDotTo(2);
    // The dots name the cards on both sides of the change, 1 and 2, and this stamp starts it. At
    // 3.125 half of the 0.25 seconds is over: the fade is 0.5, the width is 500 + 260 / 2 = 630,
    // and Continue is half gone.
    model.setStepShownAt(at(3));
    frame.setNow(at(3.125));
    EXPECT_EQ(frame.step(), 2);
    EXPECT_EQ(frame.stepBefore(), 1);
    EXPECT_NEAR(frame.stepFade(), 0.5, 1e-9);
    EXPECT_NEAR(frame.cardWidth(), 630, 1e-9);
    EXPECT_NEAR(frame.continueOpacity(), 0.5, 1e-9);
    // The talk card's keys must still be there while it fades out, though the step is already the
    // interview.
    EXPECT_EQ(frame.talkKeys().size(), 2);
    EXPECT_EQ(frame.statusText(), QString()) << "the interview has no status line";
    EXPECT_GE(frame.animationEnd(), at(3.25));
    frame.setNow(at(3.3));
    // Past 3.25 no card is fading out any more, and -1 stands for none.
    EXPECT_EQ(frame.stepBefore(), -1);
    EXPECT_EQ(frame.stepFade(), 1);
    EXPECT_EQ(QSizeF(frame.cardWidth(), frame.cardHeight()), QSizeF(760, 595));
    EXPECT_EQ(frame.continueOpacity(), 0);
}

TEST(InterviewCardFrameTest, ThePillCrossFadesAndTheHeadMovesToANewStatus)
{
    TourModel model;
    InterviewCardFrame frame;
    frame.setModel(&model);
    InterviewCardModel& card = *model.interview();
    card.reset(at(0));
    frame.setNow(at(0));
    EXPECT_EQ(frame.pillFade(), 1) << "a card just reset changes nothing";
    card.apply({ InterviewEvent::Status { { InterviewStatus::Speaking {} } } }, at(1));
    frame.setNow(at(1.075));
    // 75 ms after the new status the old and new texts are mixed evenly, so the frame has to
    // supply both.
    EXPECT_NEAR(frame.pillFade(), 0.5, 1e-9);
    EXPECT_EQ(frame.pillTextBefore(), u"Velkin is getting ready..."_s);
    EXPECT_EQ(frame.pillText(), u"Velkin is speaking..."_s);
    EXPECT_LT(frame.headOffset(), 0);
    EXPECT_GT(frame.headOffset(), -5);
    frame.setNow(at(1.3));
    EXPECT_EQ(frame.pillFade(), 1);
    EXPECT_EQ(frame.headOffset(), -5);
    model.setReduceMotion(true);
    // The model's setting acts at once, without a new setNow, and overrides the offset of -5 just
    // reached.
    EXPECT_EQ(frame.headOffset(), 0) << "the head stays put with reduced motion";
}

TEST(InterviewCardFrameTest, ThePillNamesTheUsersKeysAndTheMascotTalks)
{
    TourModel model;
    InterviewCardFrame frame;
    frame.setModel(&model);
    frame.setNow(at(0.15));
    InterviewCardModel& card = *model.interview();
    card.reset(at(0));
    card.apply({ InterviewEvent::Status { { InterviewStatus::AnswerPrompt {} } } }, at(0));
    // Only the talk shortcut changes; the text mode's own binding is handed back as it was.
    model.setShortcuts({ ShortcutBinding::Hold { Modifier::Control | Modifier::Shift } },
        model.textModeBinding());
    // The expected text uses the binding's own title, so the test doesn't depend on how the keys
    // are spelled.
    EXPECT_EQ(frame.pillText(), u"Hold "_s + model.talkBinding().title() + u" to answer"_s);
    EXPECT_TRUE(frame.fieldActive());
    EXPECT_TRUE(frame.pillClickReady());
    EXPECT_EQ(frame.mouth(), 2) << "silent: the resting smile";
    card.apply({ InterviewEvent::Speaking { true } }, at(0));
    EXPECT_EQ(frame.mouth(), 1);
    card.apply({ InterviewEvent::Status { { InterviewStatus::Thinking {} } } }, at(0));
    EXPECT_FALSE(frame.fieldActive());
    // The blink follows the time alone: 4.21 seconds in, it reads 1 whatever the status.
    frame.setNow(at(4.1 + 0.11));
    EXPECT_NEAR(frame.blink(), 1, 1e-9);

    QList<TourAction> sent;
    model.setSend([&](const TourAction& action) { sent.append(action); });
    // The edit reaches the model's draft through the frame. Submitting sends "tea" and empties the
    // draft, and the pill's click follows as an answer of its own, so the order of the two actions
    // is fixed.
    frame.editDraft(u"tea"_s);
    EXPECT_EQ(frame.draft(), u"tea"_s);
    frame.submitDraft();
    frame.clickPill();
    EXPECT_EQ(sent, (QList { TourAction::answer({ InterviewAction::Typed { u"tea"_s } }),
                        TourAction::answer({ InterviewAction::PillClicked {} }) }));
    EXPECT_EQ(frame.draft(), QString());
}

} // namespace
} // namespace velkin
