/*
 * Covers what the pill shows and how it moves when that changes. NotchPillStyle turns a buddy mode
 * or a dictation state into a label, colours, an icon and extra width, or into nothing for a mode
 * without a pill. NotchPillMotions compares the old and new style, or the old and new mode, and
 * picks the motion. The same motion then decides when the pill counts as settled.
 */
#include "Core/Notch/NotchPillMotion.h"
#include "Core/Notch/NotchPillStyle.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Motion = NotchPillMotion;
using namespace Qt::StringLiterals;

TEST(NotchPillStyleTest, AnActingLabelKeepsTheFirstEighteenCharactersAndAlwaysEndsInDots)
{
    // "Microsoft Excel fo" is 18 characters, counting spaces. A short name such as "Notes" is kept
    // whole and still gets the dots.
    EXPECT_EQ(NotchPillStyle::acting(u"Microsoft Excel for the Web"_s).label, u"Using Microsoft Excel fo..."_s);
    EXPECT_EQ(NotchPillStyle::acting(u"Notes"_s).label, u"Using Notes..."_s);
    // Characters as the user sees them: an accent or a flag is one.
    EXPECT_EQ(NotchPillStyle::acting(u"Cafe\u0301 \U0001F1EB\U0001F1F7 Menu Planner XL"_s).label,
        u"Using Cafe\u0301 \U0001F1EB\U0001F1F7 Menu Planne..."_s);
    EXPECT_EQ(NotchPillStyle::style(BuddyMode::acting(u"Notes"_s)), NotchPillStyle::acting(u"Notes"_s));
}

// The spaces around the note must survive, so the label can't be trimmed on the way. The style of
// a buddy mode is optional, because followingCursor has no pill, while a dictation state gives a
// style directly.
TEST(NotchPillStyleTest, ADictationNoteIsShownVerbatimInGreyWithoutAnIcon)
{
    const NotchPillStyle note = NotchPillStyle::style(DictationPill { DictationPill::Note { u"  Copied  "_s } });
    EXPECT_EQ(note, (NotchPillStyle { u"  Copied  "_s, u"#3A3A3A"_s, u"#FFFFFF"_s, NotchPillStyle::Icon::None, 0 }));
    EXPECT_EQ(NotchPillStyle::style(DictationPill { DictationPill::Writing {} }).label, u"Writing\u2026"_s);
    EXPECT_EQ(NotchPillStyle::alwaysOnHearing(), NotchPillStyle::style(BuddyMode::listening()));
    EXPECT_FALSE(NotchPillStyle::style(BuddyMode::followingCursor()));
    EXPECT_TRUE(note.isStill());
    EXPECT_TRUE(NotchPillStyle::alwaysOn().isStill());
    EXPECT_FALSE(NotchPillStyle::alwaysOnHearing().isStill());
}

TEST(NotchPillStyleTest, ThePillWidensBesideAWideNotchAndTheLongestLabelsGetTwentyPointsMore)
{
    // Beside a notch of 200 the pill is 200 + 192 = 392 wide. The same sum for 140 is 332, below
    // the least width of 340, which therefore holds, as it does without a notch. The maximum is 20
    // more in each case.
    EXPECT_EQ(NotchPillStyle::width(std::nullopt), 340);
    EXPECT_EQ(NotchPillStyle::width(140), 340);
    EXPECT_EQ(NotchPillStyle::width(200), 392);
    EXPECT_EQ(NotchPillStyle::maximumWidth(std::nullopt), 360);
    EXPECT_EQ(NotchPillStyle::maximumWidth(140), 360);
    EXPECT_EQ(NotchPillStyle::maximumWidth(200), 412);
    EXPECT_EQ(NotchPillStyle::style(BuddyMode::drawing())->extraWidth, NotchPillStyle::drawingExtraWidth);
}

TEST(NotchPillStyleTest, TheMotionFollowsWhetherAPillComesChangesOrGoes)
{
    const NotchPillStyle listening = NotchPillStyle::alwaysOnHearing();
    const NotchPillStyle waiting = NotchPillStyle::alwaysOn();
    struct Case {
        std::optional<NotchPillStyle> old;
        std::optional<NotchPillStyle> now;
        bool snaps;
        Motion motion;
    };
    // An unchanged style gives None even when snapping is asked for. The flag only matters when a
    // pill appears from nothing: between two pills the motion is Change, and to nothing it is
    // Close.
    for (const Case& step : {
             Case { std::nullopt, std::nullopt, true, Motion::None },
             Case { listening, listening, true, Motion::None },
             Case { std::nullopt, listening, true, Motion::Snap },
             Case { std::nullopt, listening, false, Motion::Grow },
             Case { waiting, listening, true, Motion::Change },
             Case { listening, std::nullopt, true, Motion::Close },
         })
        EXPECT_EQ(NotchPillMotions::between(step.old, step.now, step.snaps), step.motion);
}

TEST(NotchPillStyleTest, BetweenModesListeningSnapsOutOfRestAndRestCloses)
{
    struct Case {
        BuddyMode old;
        BuddyMode now;
        Motion motion;
    };
    // This overload takes no flag and works from the modes: out of rest, listening snaps while
    // speaking grows. Two acting modes are equal only if their app names are, so Mail to Notes is
    // a Change.
    for (const Case& step : {
             Case { BuddyMode::followingCursor(), BuddyMode::followingCursor(), Motion::None },
             Case { BuddyMode::acting(u"Mail"_s), BuddyMode::acting(u"Mail"_s), Motion::None },
             Case { BuddyMode::followingCursor(), BuddyMode::listening(), Motion::Snap },
             Case { BuddyMode::followingCursor(), BuddyMode::speaking(), Motion::Grow },
             Case { BuddyMode::thinking(), BuddyMode::followingCursor(), Motion::Close },
             Case { BuddyMode::listening(), BuddyMode::thinking(), Motion::Change },
             Case { BuddyMode::acting(u"Mail"_s), BuddyMode::acting(u"Notes"_s), Motion::Change },
         })
        EXPECT_EQ(NotchPillMotions::between(step.old, step.now), step.motion);
}

TEST(NotchPillStyleTest, AMotionSettlesAfterFourTenthsOfASecondUnlessItCloses)
{
    // The limit itself counts as settled, and None waits for it too. Close has not settled even
    // after a minute, so a caller can't wait for that to learn that the pill is gone.
    EXPECT_FALSE(NotchPillMotions::hasSettled(Motion::Grow, 0.39));
    EXPECT_TRUE(NotchPillMotions::hasSettled(Motion::Grow, 0.4));
    EXPECT_TRUE(NotchPillMotions::hasSettled(Motion::None, 0.4));
    EXPECT_FALSE(NotchPillMotions::hasSettled(Motion::Close, 60));
}

} // namespace
} // namespace velkin
