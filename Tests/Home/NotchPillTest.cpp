/*
 * Drives the notch model through changes of mode, dictation, always-on, news and text box, and
 * checks which pill results, how it moves and what the callbacks are told. The parameterised suite
 * enters each listed mode from rest, while the plain tests run sequences in which the pill already
 * there decides between appearing, changing and closing. Time is virtual and is moved by advance,
 * so the end of a close can be checked to the millisecond.
 */
#include "NotchStateFixture.h"

namespace velkin {
namespace {

using Motion = NotchPillMotion;

// One row of the suite. An empty label means that the mode shows no pill at all, not a pill
// without text.
struct ModeCase {
    const char* name;
    BuddyMode mode;
    std::optional<QString> label;
    Motion motion;
    bool busy;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
void PrintTo(const ModeCase& mode, std::ostream* out)
{
    *out << mode.name;
}

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class NotchPillModeTest : public NotchStateTest, public ::testing::WithParamInterface<ModeCase> { };

TEST_P(NotchPillModeTest, EachModeFromRestShowsItsPill)
{
    const ModeCase expected = GetParam();
    QList<bool> shown;
    model.callbacks().onPillShownChanged = [&](bool isShown) { shown.append(isShown); };

    model.setActivity(expected.mode);

    // There is no style without a pill, so the label is read only when a style exists.
    EXPECT_EQ(model.pillStyle() ? std::optional(model.pillStyle()->label) : std::nullopt, expected.label);
    EXPECT_EQ(model.pillMotion(), expected.motion);
    EXPECT_EQ(model.isBusy(), expected.busy);
    // A mode with a pill reports a single true. Following the cursor reports nothing, because no
    // pill was shown before it either.
    EXPECT_EQ(shown, expected.label ? QList { true } : QList<bool>());
    EXPECT_EQ(model.isShowingStatusPill(), expected.label.has_value());
}

INSTANTIATE_TEST_SUITE_P(Modes, NotchPillModeTest,
    ::testing::Values(ModeCase { "following", BuddyMode::followingCursor(), std::nullopt, Motion::None, false },
        ModeCase { "listening", BuddyMode::listening(), QStringLiteral("Listening"), Motion::Snap, false },
        ModeCase { "thinking", BuddyMode::thinking(), QStringLiteral("Thinking"), Motion::Grow, true },
        ModeCase { "drawing", BuddyMode::drawing(), QStringLiteral("Drawing on your screen..."), Motion::Grow, true },
        ModeCase { "speaking", BuddyMode::speaking(), QStringLiteral("Speaking"), Motion::Grow, true },
        ModeCase { "acting", BuddyMode::acting(QStringLiteral("Numbers")), QStringLiteral("Using Numbers..."),
            Motion::Grow, false }));

TEST_F(NotchStateTest, TheSameModeAgainChangesNothingAndAnotherAppIsAChange)
{
    QList<QPair<BuddyMode, BuddyMode>> told;
    model.callbacks().onActivityChanged
        = [&](const BuddyMode& old, const BuddyMode& mode) { told.append({ old, mode }); };
    model.setActivity(BuddyMode::acting(QStringLiteral("Mail")));
    const auto changedAt = model.pillChangedAt();
    // Time has to pass here, otherwise a change time that was wrongly renewed would equal the old
    // one.
    advance(50);
    model.setActivity(BuddyMode::acting(QStringLiteral("Mail")));
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(model.pillChangedAt(), changedAt);

    // Acting modes are compared with their app name, so going from Mail to Notes is a second
    // change. A pill is already in view, hence Change and not Grow.
    model.setActivity(BuddyMode::acting(QStringLiteral("Notes")));
    EXPECT_EQ(told.size(), 2);
    EXPECT_EQ(model.pillMotion(), Motion::Change);
    EXPECT_EQ(model.pillStyle()->label, QStringLiteral("Using Notes..."));
    EXPECT_EQ(model.previousPillStyle()->label, QStringLiteral("Using Mail..."));
}

TEST_F(NotchStateTest, TheModeComesFirstThenTheDictationThenAlwaysOn)
{
    model.setAlwaysOn(NotchState::AlwaysOnPill::Waiting);
    EXPECT_EQ(model.pillStyle(), NotchPillStyle::alwaysOn());
    EXPECT_EQ(model.pillMotion(), Motion::Grow);

    model.setActivity(BuddyMode::speaking());
    EXPECT_EQ(model.pillMotion(), Motion::Change);
    const auto speakingSince = model.pillChangedAt();
    advance(10);
    // Speaking outranks the dictation, so the new dictation leaves both the label and the change
    // time as they were.
    model.setDictation(DictationPill { DictationPill::Writing {} });
    EXPECT_EQ(model.pillStyle()->label, QStringLiteral("Speaking"));
    EXPECT_EQ(model.pillChangedAt(), speakingSince);

    // With the mode back at rest, the dictation set earlier comes into view. It replaces a visible
    // pill, so this is a Change and not a Close.
    model.setActivity(BuddyMode::followingCursor());
    EXPECT_EQ(model.pillStyle()->label, QStringLiteral("Writing…"));
    EXPECT_EQ(model.pillMotion(), Motion::Change);
    model.setDictation(std::nullopt);
    EXPECT_EQ(model.pillStyle(), NotchPillStyle::alwaysOn());
    EXPECT_EQ(model.pillMotion(), Motion::Change) << "always-on comes back without a close";
}

TEST_F(NotchStateTest, APillThatAppearsSnapsOnlyWhenItHearsTheUser)
{
    model.setAlwaysOn(NotchState::AlwaysOnPill::Hearing);
    EXPECT_EQ(model.pillMotion(), Motion::Snap);
    // No time is advanced between this and the dictation, yet the new pill still counts as one
    // that appears and gets Snap, not Change.
    model.setAlwaysOn(NotchState::AlwaysOnPill::Off);
    model.setDictation(DictationPill { DictationPill::Dictating {} });
    EXPECT_EQ(model.pillMotion(), Motion::Snap);
    model.setDictation(std::nullopt);
    model.setDictation(DictationPill { DictationPill::Note { QStringLiteral("Didn't catch that.") } });
    EXPECT_EQ(model.pillMotion(), Motion::Grow);
    EXPECT_EQ(model.pillStyle()->label, QStringLiteral("Didn't catch that."));
}

TEST_F(NotchStateTest, AClosingPillIsDrawnForItsCloseUnlessANewPillTakesOver)
{
    QList<bool> shown;
    model.callbacks().onPillShownChanged = [&](bool isShown) { shown.append(isShown); };
    model.setActivity(BuddyMode::thinking());
    model.setActivity(BuddyMode::followingCursor());
    EXPECT_EQ(model.pillMotion(), Motion::Close);
    EXPECT_TRUE(model.isPillClosing());
    // The close lasts 150 ms: the pill is still closing at 149 and no longer at 150.
    advance(149);
    EXPECT_TRUE(model.isPillClosing());
    advance(1);
    EXPECT_FALSE(model.isPillClosing());

    model.setActivity(BuddyMode::speaking());
    model.setActivity(BuddyMode::followingCursor());
    // Listening arrives 100 ms into this close. The further 50 ms below reach the moment at which
    // the close would have ended.
    advance(100);
    model.setActivity(BuddyMode::listening());
    EXPECT_FALSE(model.isPillClosing());
    EXPECT_EQ(model.pillMotion(), Motion::Snap);
    // The first close's timer finds a newer change and leaves the pill alone.
    advance(50);
    EXPECT_EQ(model.pillStyle()->label, QStringLiteral("Listening"));
    EXPECT_FALSE(model.isPillClosing());
    // In order: thinking appears, rest, speaking appears, rest, listening appears. The last true
    // comes although the pill before it was still closing.
    EXPECT_EQ(shown, (QList { true, false, true, false, true }));
}

TEST_F(NotchStateTest, ListeningFromRestMakesRoomByHidingANotice)
{
    ASSERT_TRUE(model.showNotice(NotchNotice::muted(), 1, now()));
    // Listening that follows speaking leaves the notice open. Only the second round, which passes
    // through following the cursor first, closes it.
    model.setActivity(BuddyMode::speaking());
    model.setActivity(BuddyMode::listening());
    EXPECT_TRUE(model.noticePhase().isOpen()) << "from speaking";

    model.setActivity(BuddyMode::followingCursor());
    model.setActivity(BuddyMode::listening());
    EXPECT_TRUE(model.noticePhase().isClosing());
}

TEST_F(NotchStateTest, TheRestingShapeChangesOnlyWhenNewsComesOrGoes)
{
    int reshapes = 0;
    model.callbacks().onRestingShapeChanged = [&] { ++reshapes; };
    // Going from 0 to 3 is the one reshape here, since 3 to 5 and 5 to 5 keep news present. Going
    // back to 0 is the second.
    model.setNews(3);
    model.setNews(5);
    model.setNews(5);
    EXPECT_EQ(reshapes, 1);
    model.setNews(0);
    EXPECT_EQ(reshapes, 2);
}

TEST_F(NotchStateTest, TheRestingMarkAndTheBadgeGiveWayToWhatCoversTheNotch)
{
    model.setNews(2);
    EXPECT_TRUE(model.showsRestingMark(1));
    EXPECT_TRUE(model.showsNewsBadge(1));

    // Open on another display, or open with no display recorded.
    model.setExpanded(true);
    EXPECT_TRUE(model.showsRestingMark(1));
    // Once a display is recorded, the mark gives way on that display alone, so display 1 keeps its
    // mark while 2 loses it.
    model.setExpandedDisplayID(2);
    EXPECT_TRUE(model.showsRestingMark(1));
    EXPECT_FALSE(model.showsRestingMark(2));
    model.setExpanded(false);

    model.setDropTarget(true);
    EXPECT_FALSE(model.showsRestingMark(1));
    model.setDropTarget(false);

    model.setActivity(BuddyMode::thinking());
    EXPECT_FALSE(model.showsRestingMark(1));
    // The open text box takes the place of the status pill, so the mark returns even though the
    // mode is still thinking. The badge stays hidden.
    model.openTextBox(1, now());
    EXPECT_TRUE(model.showsRestingMark(1));
    EXPECT_FALSE(model.isShowingStatusPill());
    EXPECT_FALSE(model.showsNewsBadge(1));
    model.closeTextBox(now());
    advance(170);

    model.setActivity(BuddyMode::followingCursor());
    EXPECT_TRUE(model.showsRestingMark(1));
    EXPECT_FALSE(model.showsNewsBadge(1)) << "while the pill closes";
    // The mark is back as soon as the mode rests, but the badge waits out the 150 ms of the
    // closing pill.
    advance(150);
    EXPECT_TRUE(model.showsNewsBadge(1));
}

} // namespace
} // namespace velkin
