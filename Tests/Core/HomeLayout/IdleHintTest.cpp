/*
 * Feeds the idle hint a series of cursor samples with made-up times and checks at which of them it
 * fires. The hint keeps state between updates, namely the current rest, whether it has fired and
 * whether it is finished, so the order of samples matters and each test starts with its own hint.
 */
#include "Core/HomeLayout/IdleHint.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A fixed UTC start keeps daylight saving changes out of the intervals.
QDateTime hintAt(double seconds)
{
    return QDateTime(QDate(2025, 3, 7), QTime(9, 0), QTimeZone::utc()).addMSecs(qint64(seconds * 1000));
}

struct Sample {
    double time;
    QPointF cursor;
    bool isOverHome;
    bool isSuppressed;
    bool fires;
};

// Takes the hint by reference, so a later call carries on from the state an earlier one left.
void play(IdleHint& hint, std::initializer_list<Sample> samples)
{
    for (const Sample& s : samples) {
        EXPECT_EQ(hint.update(s.cursor, s.isOverHome, s.isSuppressed, hintAt(s.time)), s.fires)
            << "at " << s.time << " s";
    }
}

const QPointF spot(500, 400);

TEST(IdleHintTest, FiresOncePerRestOverTheHomeWindow)
{
    IdleHint hint;
    play(hint,
        {
            { 0, spot, true, false, false },
            { 0.5, spot, true, false, false },
            { 1.0, spot, true, false, true },
            { 5, spot, true, false, false },
            // A move of 4 points ends the rest and arms the hint again.
            { 6, spot + QPointF(4, 0), true, false, false },
            { 7, spot + QPointF(4, 0), true, false, true },
        });
}

TEST(IdleHintTest, ADriftOfThreePointsStillRests)
{
    // Drift is measured from where the rest began: the last two samples are about 4.2 points
    // apart, yet each is only 3 from the start.
    IdleHint hint;
    play(hint,
        {
            { 0, spot, true, false, false },
            { 0.6, spot + QPointF(3, 0), true, false, false },
            { 1.0, spot + QPointF(0, -3), true, false, true },
        });
}

TEST(IdleHintTest, SuppressionHoldsTheHintWithoutRestartingTheRest)
{
    // The rest is already over a second old when suppression ends, so the hint fires at once.
    IdleHint hint;
    play(hint,
        {
            { 0, spot, true, true, false },
            { 2, spot, true, true, false },
            { 2.1, spot, true, false, true },
        });
}

TEST(IdleHintTest, ARestThatBeganOutsideTheWindowCountsFromItsStart)
{
    // Only 0.2 s are spent over the window, but the rest is a full second old by then.
    IdleHint hint;
    play(hint,
        {
            { 0, spot, false, false, false },
            { 0.8, spot + QPointF(1, 0), true, false, false },
            { 1.0, spot + QPointF(1, 0), true, false, true },
        });
}

TEST(IdleHintTest, NeverFiresOnceFinished)
{
    IdleHint finishedAtStart(true);
    EXPECT_TRUE(finishedAtStart.isFinished());
    play(finishedAtStart, { { 0, spot, true, false, false }, { 2, spot, true, false, false } });

    // Finishing in the middle of a rest stops that one, and the new rest from 9 s to 12 s stays
    // silent too.
    IdleHint hint;
    play(hint, { { 0, spot, true, false, false } });
    hint.finish();
    play(hint, { { 2, spot, true, false, false }, { 9, spot + QPointF(50, 0), true, false, false },
                   { 12, spot + QPointF(50, 0), true, false, false } });
}

} // namespace
} // namespace velkin
