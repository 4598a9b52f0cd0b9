/*
 * Checks how a StarterPreparer asks the server for starter identities once, waits for them within
 * a fixed patience and falls back to a fixed set. Virtual time drives the waits: the scripted
 * server sleeps on the same FakeClock that the preparer uses for its clock and sleeper. The tests
 * start an ask with prepare() or directly with starters(), move the clock, and compare the names
 * handed out. They also read back what the server was sent, to count the asks.
 */
#include "Agents/StarterPreparer.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Wozzles/StarterWozzles.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Names are numbered from zero, so identities(2) holds "Starter 0" and "Starter 1", and a count of
// zero gives an empty list.
QList<WozzleIdentity> identities(int count)
{
    QList<WozzleIdentity> made;
    for (int index = 0; index < count; ++index)
        made.append({ .name = QStringLiteral("Starter %1").arg(index),
            .job = QStringLiteral("Helps."),
            .look = WozzleLook(index, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) });
    return made;
}

// Proposes `answer` after `delay` of virtual time, or throws `failure`;
// records what each ask sent.
class SlowStarters final : public AgentServer {
public:
    explicit SlowStarters(FakeClock& clock) : m_clock(clock) { }

    QList<WozzleIdentity> answer = identities(3);
    std::chrono::milliseconds delay {};
    std::exception_ptr failure;
    QList<QStringList> notesAsked;
    QList<QStringList> existingSent;

    QCoro::Task<QList<WozzleIdentity>> starters(QStringList notes, QStringList existing) override
    {
        // Recorded before the wait and the failure, so an ask that is late or fails still counts.
        notesAsked.append(notes);
        existingSent.append(existing);
        // Without a delay the answer comes with no suspension, and the clock needn't be moved.
        if (delay > 0ms)
            co_await m_clock.sleep(delay);
        if (failure)
            std::rethrow_exception(failure);
        co_return QList<WozzleIdentity>(answer);
    }
    // An ask for admission or a single identity is unexpected here and throws.
    QCoro::Task<AgentAdmission> admit(QString, AgentTaskPurpose) override { throw std::logic_error("not asked"); }
    QCoro::Task<WozzleIdentity> identity(QString, QStringList) override { throw std::logic_error("not asked"); }

private:
    FakeClock& m_clock;
};

class StarterPreparerTest : public ::testing::Test {
protected:
    StarterPreparerTest() { ensureCoreApplication(); }

    StarterPreparer& preparer()
    {
        // Made at first use, so a test can set up the server beforehand. The done flag is read
        // through a callback and may change later too.
        if (!m_preparer) {
            m_preparer = std::make_unique<StarterPreparer>(StarterPreparer::Dependencies {
                .server = server,
                .existingNames = [] { return QStringList { QStringLiteral("Daily Radar") }; },
                .isDone = [this] { return done; },
                .patience = 15s,
                .clock = clock,
                .sleeper = clock,
            });
        }
        return *m_preparer;
    }

    static QStringList names(const QList<WozzleIdentity>& made)
    {
        QStringList named;
        for (const WozzleIdentity& identity : made)
            named.append(identity.name);
        return named;
    }

    static QStringList fallback() { return names(StarterWozzles::fallback()); }

    FakeClock clock;
    std::shared_ptr<SlowStarters> server = std::make_shared<SlowStarters>(clock);
    bool done = false;

private:
    std::unique_ptr<StarterPreparer> m_preparer;
};

TEST_F(StarterPreparerTest, HandsOutExactlyThreeIdentitiesOrTheFixedThree)
{
    // Two, four or no identities are refused whole: the answer isn't padded or cut to three. A
    // thrown error leads to the same fixed names.
    const struct {
        QList<WozzleIdentity> answer;
        std::exception_ptr failure;
        QStringList handed;
    } cases[] = {
        { identities(3), nullptr, names(identities(3)) },
        { identities(2), nullptr, fallback() },
        { identities(4), nullptr, fallback() },
        { {}, nullptr, fallback() },
        { identities(3), std::make_exception_ptr(AgentServerError(AgentServerError::Unreachable {})), fallback() },
    };
    for (const auto& [answer, failure, handed] : cases) {
        server = std::make_shared<SlowStarters>(clock);
        server->answer = answer;
        server->failure = failure;
        // Each case needs its own preparer, because one keeps the outcome of its first ask.
        StarterPreparer fresh({ server, [] { return QStringList(); }, [] { return false; }, 15s, clock, clock });
        EXPECT_EQ(names(runAsync(fresh.starters({ QStringLiteral("likes maps") }))), handed);
    }
}

TEST_F(StarterPreparerTest, AsksOnceWithTheFirstNotesAndTheNamesInUse)
{
    // The empty notes start the ask, so the bakery note given next changes nothing and fromNotes()
    // stays false.
    preparer().prepare({});
    EXPECT_FALSE(preparer().fromNotes());
    preparer().prepare({ QStringLiteral("runs a bakery") });
    EXPECT_EQ(names(runAsync(preparer().starters({ QStringLiteral("runs a bakery") }))), names(identities(3)));

    EXPECT_EQ(server->notesAsked, QList<QStringList> { QStringList() }) << "one ask, with the first (empty) notes";
    EXPECT_EQ(server->existingSent, QList<QStringList> { QStringList { QStringLiteral("Daily Radar") } });
    EXPECT_FALSE(preparer().fromNotes());
}

TEST_F(StarterPreparerTest, WaitsForTheServerAtMostThePatienceCountedFromTheAsk)
{
    // The server answers at 12 s; the tour asks at 2 s and gets them then.
    server->delay = 12s;
    // The ask starts at 0 s and its patience ends at 15 s, whenever the tour comes to collect.
    preparer().prepare({ QStringLiteral("note") });
    EXPECT_TRUE(preparer().fromNotes());
    clock.advance(2s);
    auto handing = preparer().starters({});
    // This reaches 11 s, one second before the answer; the next step reaches 12 s and completes
    // it.
    clock.advance(9s);
    EXPECT_FALSE(handing.isReady());
    clock.advance(1s);
    EXPECT_EQ(names(runAsync(std::move(handing))), names(identities(3)));

    // Long after: the finished ask is handed out at once.
    clock.advance(30s);
    EXPECT_EQ(names(runAsync(preparer().starters({}))), names(identities(3)));
}

TEST_F(StarterPreparerTest, GivesUpOnASlowServerForGood)
{
    server->delay = 40s;
    preparer().prepare({ QStringLiteral("note") });
    // At 16 s the 15 s patience is over, though the server would answer at 40 s.
    clock.advance(16s);
    EXPECT_EQ(names(runAsync(preparer().starters({}))), fallback()) << "at once, the patience being spent";

    // The clock is now at 46 s, past the server's answer, and the fallback must still stand. The
    // single recorded ask shows that giving up doesn't start another.
    clock.advance(30s);
    EXPECT_EQ(names(runAsync(preparer().starters({}))), fallback()) << "the late answer is dropped";
    EXPECT_EQ(server->notesAsked.size(), 1);
}

TEST_F(StarterPreparerTest, NothingOnceTheStartersAreMade)
{
    // Set before the first prepare(), so neither call may reach the server and the result is empty
    // instead of the fallback.
    done = true;
    preparer().prepare({ QStringLiteral("note") });
    EXPECT_TRUE(runAsync(preparer().starters({ QStringLiteral("note") })).isEmpty());
    EXPECT_TRUE(server->notesAsked.isEmpty());
    EXPECT_FALSE(preparer().fromNotes());
}

} // namespace
} // namespace velkin
