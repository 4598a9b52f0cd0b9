/*
 * Exercises the changes that can be made to routines through the scheduler, from creating and
 * updating to running on demand, deleting and accepting a suggestion. A test makes a change in a
 * fresh world, then looks for its effect in the returned variant, the stored routine, the chat's
 * lines or the runner's list of runs. The tick loop isn't started here, so time passes without
 * runs unless a test ticks or asks for one.
 */
#include "Agents/RoutineWorld.h"

#include "Core/Routines/RoutineCopy.h"
#include "Core/Support/UuidText.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace std::chrono_literals;

namespace {

class RoutineChangesTest : public ::testing::Test {
protected:
    // Hands back the whole variant so that a test can look at a refusal too. Where success is
    // expected, tests unwrap it with std::get, which throws if the change was refused.
    RoutineScheduler::Change create(const QUuid& chatID, const QString& title = QStringLiteral("Digest"))
    {
        return m_world.scheduler->create(chatID, title, QStringLiteral("Do it."), RoutineWorld::daily(8));
    }

    // Empty for an accepted change, so comparing it with an expected error fails the test instead
    // of throwing.
    static std::optional<RoutineChangeError> refusal(const RoutineScheduler::Change& change)
    {
        if (const auto* error = std::get_if<RoutineChangeError>(&change))
            return *error;
        return std::nullopt;
    }

    RoutineWorld m_world;
    // Filled through m_world, so it has to stay declared after it: members are initialized in
    // order of declaration.
    const QUuid m_scout = m_world.chats.addWozzleChat(QStringLiteral("Scout"));
};

} // namespace

TEST_F(RoutineChangesTest, LimitsPerAgentAndPerAccount)
{
    // Another account fills the same agent first. Its five routines stay in the store but must not
    // use up the five the next account may give that agent.
    m_world.accountKey = RoutineRules::accountKey(u"bob@example.com");
    for (int i = 0; i < 5; ++i)
        create(m_scout);
    m_world.accountKey = RoutineRules::accountKey(u"ada@example.com");

    // Each one is paused right away, yet the sixth is still refused: paused routines count towards
    // the limit.
    for (int i = 0; i < 5; ++i)
        m_world.scheduler->pause(std::get<Routine>(create(m_scout)).id);
    EXPECT_EQ(refusal(create(m_scout)),
        (RoutineChangeError { RoutineChangeError::TooManyForWozzle { QStringLiteral("Scout") } }));

    for (int agent = 0; agent < 4; ++agent) {
        const QUuid chat = m_world.chats.addWozzleChat(QStringLiteral("Agent %1").arg(agent));
        // Adds 4 + 4 + 4 + 3 = 15. With the 5 on Scout this account has 20, and the other
        // account's 5 bring the store to 25.
        for (int i = 0; i < (agent < 3 ? 4 : 3); ++i)
            create(chat);
    }
    EXPECT_EQ(m_world.store->routines().size(), 25);
    EXPECT_EQ(refusal(create(m_world.chats.addWozzleChat(QStringLiteral("New")))),
        (RoutineChangeError { RoutineChangeError::TooMany {} }));

    m_world.accountKey.reset();
    EXPECT_EQ(refusal(create(m_scout)), (RoutineChangeError { RoutineChangeError::SignedOut {} }));
    EXPECT_EQ(m_world.store->routines().size(), 25);
}

TEST_F(RoutineChangesTest, TheFirstRunIsStrictlyAfterCreation)
{
    m_world.setNow(RoutineWorld::march(3, 7, 59));
    const Routine early = std::get<Routine>(create(m_scout, QStringLiteral("Early")));
    EXPECT_EQ(early.nextRunAt, RoutineWorld::march(3, 8));
    // At exactly 8:00 today's slot no longer counts, so the first run is tomorrow's. The earlier
    // routine is due at this moment, and creating another one must not start it.
    m_world.setNow(RoutineWorld::march(3, 8));
    const Routine onTime = std::get<Routine>(create(m_scout, QStringLiteral("On time")));
    EXPECT_EQ(onTime.nextRunAt, RoutineWorld::march(4, 8));
    EXPECT_EQ(onTime.accountKey, *m_world.accountKey);
    EXPECT_TRUE(m_world.chats.lines(m_scout).contains(QStringLiteral("↻ New routine · On time · Every day at 8:00 AM")));
    // Nothing runs at creation.
    EXPECT_TRUE(m_world.runner.runs.isEmpty());
}

TEST_F(RoutineChangesTest, UpdatesChangeOnlyWhatIsGiven)
{
    const Routine made = std::get<Routine>(create(m_scout));
    m_world.clock.advance(10min);
    // The arguments after the id are title, task, schedule and paused; an empty one leaves that
    // part alone.
    const auto taskOnly
        = m_world.scheduler->update(made.id, std::nullopt, QStringLiteral("New task"), std::nullopt, std::nullopt);
    EXPECT_EQ(std::get<Routine>(taskOnly).task, QStringLiteral("New task"));
    EXPECT_EQ(std::get<Routine>(taskOnly).nextRunAt, made.nextRunAt);
    EXPECT_EQ(m_world.chats.lines(m_scout).last(), QStringLiteral("↻ Changed · Digest · Every day at 8:00 AM"));

    const auto lines = m_world.chats.lines(m_scout).size();
    // One call with two changes writes two lines, the change before the pause, and both use the
    // new title.
    const auto renamedAndPaused
        = m_world.scheduler->update(made.id, QStringLiteral("Briefing"), std::nullopt, std::nullopt, true);
    EXPECT_EQ(std::get<Routine>(renamedAndPaused).pause, RoutinePause::User);
    EXPECT_EQ(m_world.chats.lines(m_scout).mid(lines),
        (QStringList {
            QStringLiteral("↻ Changed · Briefing · Every day at 8:00 AM"), QStringLiteral("↻ Paused · Briefing") }));

    // Pausing what is already paused succeeds but adds no line, so the count stays at the two from
    // before.
    const auto pausedAgain = m_world.scheduler->update(made.id, std::nullopt, std::nullopt, std::nullopt, true);
    EXPECT_TRUE(std::holds_alternative<Routine>(pausedAgain));
    EXPECT_EQ(m_world.chats.lines(m_scout).size(), lines + 2);

    const auto hourly = RoutineSchedule { RoutineSchedule::Every { 2 } };
    // A paused routine takes the new schedule but gets no next run until it is resumed.
    const auto rescheduled = m_world.scheduler->update(made.id, std::nullopt, std::nullopt, hourly, std::nullopt);
    EXPECT_EQ(std::get<Routine>(rescheduled).schedule, hourly);
    EXPECT_FALSE(std::get<Routine>(rescheduled).nextRunAt);

    m_world.accountKey = RoutineRules::accountKey(u"bob@example.com");
    EXPECT_EQ(refusal(m_world.scheduler->update(made.id, QStringLiteral("x"), std::nullopt, std::nullopt, std::nullopt)),
        (RoutineChangeError { RoutineChangeError::NotFound {} }));
    m_world.accountKey.reset();
    EXPECT_EQ(refusal(m_world.scheduler->update(made.id, QStringLiteral("x"), std::nullopt, std::nullopt, std::nullopt)),
        (RoutineChangeError { RoutineChangeError::SignedOut {} }));
}

TEST_F(RoutineChangesTest, ResumingAfterFailuresStartsAfresh)
{
    const Routine made = std::get<Routine>(create(m_scout));
    m_world.store->update(made.id, [](Routine& r) {
        r = RoutineRules::paused(r, RoutinePause::Failures);
        r.failuresInARow = 3;
    });
    m_world.setNow(RoutineWorld::march(3, 9));
    // Resuming at 9:00 skips the 8:00 run that was missed and goes on to tomorrow's. The count
    // goes back to zero, or a single new failure could pause the routine again.
    m_world.scheduler->resume(made.id);
    const Routine resumed = m_world.stored(made.id);
    EXPECT_FALSE(resumed.pause);
    EXPECT_EQ(resumed.failuresInARow, 0);
    EXPECT_EQ(resumed.nextRunAt, RoutineWorld::march(4, 8));
    EXPECT_TRUE(m_world.runner.runs.isEmpty());
    EXPECT_EQ(m_world.chats.lines(m_scout).last(), QStringLiteral("↻ Resumed · Digest"));
}

TEST_F(RoutineChangesTest, RunNow)
{
    const Routine made = std::get<Routine>(create(m_scout));
    m_world.scheduler->pause(made.id);
    // A pause stops scheduled runs, not those asked for, and it is still there afterwards.
    m_world.scheduler->runNow(made.id);
    ASSERT_EQ(m_world.runner.runs.size(), 1);
    EXPECT_EQ(m_world.stored(made.id).pause, RoutinePause::User);

    // Running already, or already marked to run soon: nothing changes.
    m_world.scheduler->runNow(made.id);
    EXPECT_EQ(m_world.runner.runs.size(), 1);
    // The first run hasn't ended, so the agent is busy and this routine can only be marked to run
    // soon.
    const Routine other = std::get<Routine>(create(m_scout, QStringLiteral("Other")));
    m_world.scheduler->runNow(other.id);
    const Routine waiting = m_world.stored(other.id);
    EXPECT_TRUE(waiting.runsSoon);
    m_world.scheduler->runNow(other.id);
    EXPECT_EQ(m_world.stored(other.id), waiting);

    // A run on demand outside the schedule keeps the scheduled time.
    m_world.runner.endLast(RoutineRunEnd::Done);
    // The end of the first run starts the waiting one without a tick.
    EXPECT_EQ(m_world.runner.runs.last().routineID, other.id);
    EXPECT_EQ(m_world.stored(other.id).nextRunAt, other.nextRunAt);
}

TEST_F(RoutineChangesTest, DeletingTakesTheWaitingNoticeAlong)
{
    const Routine made = std::get<Routine>(create(m_scout));
    m_world.isOnline = false;
    m_world.setNow(RoutineWorld::march(3, 8));
    m_world.scheduler->tick();
    // Asserted first, because the check for its absence below would pass even if the notice had
    // never been written.
    ASSERT_TRUE(m_world.chats.lines(m_scout).contains(RoutineCopy::waitingForInternet.toString()));
    m_world.scheduler->remove(made.id);
    EXPECT_FALSE(m_world.chats.lines(m_scout).contains(RoutineCopy::waitingForInternet.toString()));
    EXPECT_EQ(m_world.chats.lines(m_scout).last(), QStringLiteral("↻ Deleted · Digest"));
    EXPECT_FALSE(m_world.store->routine(made.id));
}

TEST_F(RoutineChangesTest, ListsAndNotes)
{
    EXPECT_EQ(m_world.scheduler->list(m_scout), QStringLiteral("You have no routines yet."));
    const Routine first = std::get<Routine>(create(m_scout, QStringLiteral("First")));
    // Gives the two routines different creation times. It also leaves 59 minutes and 59 seconds
    // until 8:00, which the list rounds up to 60 minutes.
    m_world.clock.advance(1s);
    const Routine second = std::get<Routine>(create(m_scout, QStringLiteral("Second")));
    m_world.scheduler->pause(first.id);

    EXPECT_EQ(m_world.scheduler->list(m_scout),
        QStringLiteral("- id: %1\n  Second · Every day at 8:00 AM · Next: in 60 minutes\n  Task: Do it.\n"
                       "- id: %2\n  First · Every day at 8:00 AM · Paused — by you\n  Task: Do it.")
            .arg(UuidText::format(second.id), UuidText::format(first.id)));
    EXPECT_EQ(m_world.scheduler->rosterNotes(m_scout),
        (QStringList { QStringLiteral("every day at 8:00 AM"), QStringLiteral("every day at 8:00 AM (paused)") }));
    EXPECT_EQ(m_world.scheduler->when(std::nullopt), QStringLiteral("when it's resumed"));
}

TEST_F(RoutineChangesTest, AcceptingASuggestionRunsItAtOnce)
{
    const WozzleRoutineSuggestion suggestion { QStringLiteral("Morning news"), QStringLiteral("Read the news."),
        RoutineWorld::daily(7) };
    // At 7:00 sharp a daily 7:00 routine isn't due until tomorrow, so the run seen here comes from
    // accepting it.
    EXPECT_TRUE(m_world.scheduler->accept(suggestion, m_scout));
    ASSERT_EQ(m_world.runner.runs.size(), 1);
    EXPECT_EQ(m_world.runner.runs[0].title, QStringLiteral("Morning news"));

    // With the accepted routine these make five, so accepting again is refused and nothing runs.
    for (int i = 0; i < 4; ++i)
        create(m_scout);
    EXPECT_FALSE(m_world.scheduler->accept(suggestion, m_scout));
    EXPECT_EQ(m_world.runner.runs.size(), 1);
}
