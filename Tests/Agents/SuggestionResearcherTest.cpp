/*
 * Checks the loop in which a SuggestionResearcher asks the server for a step, carries it out on an
 * app, and sends the result back with the next request until a step says it is done. Two scripted
 * fakes feed the loop: one gives steps, the other gives app answers, each in queue order. Because
 * every request carries the steps so far, the last one shows the whole exchange. The fakes and the
 * researcher share a virtual clock, which lets tests cross the limits on a single call and on the
 * whole research without real waiting.
 */
#include "Agents/SuggestionResearcher.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Integrations/AppActionCopy.h"
#include "Core/Suggestions/ResearchRules.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <deque>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Counts as a failure whether a step request or an app call throws it.
std::exception_ptr unreachable()
{
    return std::make_exception_ptr(AgentServerError(AgentServerError::Unreachable {}));
}

// Ends the research at once, with no second chance.
std::exception_ptr signedOut()
{
    return std::make_exception_ptr(AgentServerError(AgentServerError::SignedOut {}));
}

// Counts as a failure when a step request throws it; from an app call it just leaves a note in the
// record.
std::exception_ptr rejected()
{
    return std::make_exception_ptr(AgentServerError(AgentServerError::Rejected { 500 }));
}

ResearchStep find(const QString& query)
{
    return { ResearchStep::Find { QStringLiteral("gmail"), query } };
}

ResearchStep run(const QString& action)
{
    return { ResearchStep::Run { action, { { QStringLiteral("limit"), JSONValue(5) } } } };
}

// Findings are titled from zero, so done(3) ends with "Finding 2".
ResearchStep done(int findings)
{
    ResearchStep::Done step;
    for (int index = 0; index < findings; ++index)
        step.findings.append({ QStringLiteral("gmail"), QStringLiteral("Finding %1").arg(index), QStringLiteral("Detail"),
            std::nullopt });
    return { step };
}

// Answers each step request with the next scripted step, failure or none
// (none once the script is spent), recording every request.
class ScriptedServer final : public SuggestionServer {
public:
    using Answer = std::variant<std::optional<ResearchStep>, std::exception_ptr>;

    std::deque<Answer> script;
    QList<ResearchRequest> requests;

    QCoro::Task<std::optional<ResearchStep>> research(ResearchRequest request) override
    {
        // Recorded before the script is consulted, so requests that fail or get no step are
        // counted too.
        requests.append(std::move(request));
        if (script.empty())
            co_return std::nullopt;
        // Taken out of the queue before it is thrown or returned, so a failure is used up like any
        // other answer.
        Answer answer = std::move(script.front());
        script.pop_front();
        if (const auto* failure = std::get_if<std::exception_ptr>(&answer))
            std::rethrow_exception(*failure);
        co_return std::get<std::optional<ResearchStep>>(std::move(answer));
    }
    QCoro::Task<QList<SuggestionCard>> suggestions(SuggestionRequest) override { co_return {}; }
    QCoro::Task<std::optional<SuggestionCard>> revise(SuggestionCard, QString, WozzleRosterEntry) override
    {
        co_return std::nullopt;
    }
};

// Answers each app call with the next scripted answer: a search, an outcome
// (after `delay` of virtual time when set) or a failure; an empty search or
// an "ok" result once the script is spent.
class ScriptedActions final : public AppActionServer {
public:
    // The variant must fit the call that takes it: a search for findActions(), an outcome for
    // runAction(), or a failure for either. A mismatch makes std::get throw.
    struct Answer {
        std::variant<AppActionSearch, AppActionOutcome, std::exception_ptr> value;
        std::chrono::milliseconds delay {};
    };

    explicit ScriptedActions(FakeClock& clock) : m_clock(clock) { }

    std::deque<Answer> script;
    int finds = 0;
    int runs = 0;
    // Differs from runs while a delayed call is still waiting, which is how tests see whether an
    // abandoned call went on to its end.
    int answered = 0;
    bool everApproved = false;

    using AppActionServer::runAction;

    QCoro::Task<AppActionSearch> findActions(QString, std::optional<QString>) override
    {
        ++finds;
        // Finds and runs draw on the same queue, so its order must follow the order of the
        // scripted steps.
        const Answer answer = next({ AppActionSearch { AppActionSearch::Actions {} } });
        if (const auto* failure = std::get_if<std::exception_ptr>(&answer.value))
            std::rethrow_exception(*failure);
        co_return std::get<AppActionSearch>(answer.value);
    }

    QCoro::Task<AppActionOutcome> runAction(QString, JSONValue::Object, bool approved, std::optional<QString>) override
    {
        ++runs;
        // Stays true once an approved call has been seen, so one check at the end covers them all.
        everApproved = everApproved || approved;
        const Answer answer = next({ AppActionOutcome { AppActionOutcome::Result { true, QStringLiteral("ok") } } });
        if (answer.delay > 0ms)
            co_await m_clock.sleep(answer.delay);
        // Counted after the delay and before a failure is thrown, so failed calls count as
        // answered.
        ++answered;
        if (const auto* failure = std::get_if<std::exception_ptr>(&answer.value))
            std::rethrow_exception(*failure);
        co_return std::get<AppActionOutcome>(answer.value);
    }

private:
    // The caller supplies the answer to use once the script is spent, because the two calls need
    // different types.
    Answer next(Answer spent)
    {
        if (script.empty())
            return spent;
        Answer answer = script.front();
        script.pop_front();
        return answer;
    }

    FakeClock& m_clock;
};

class PlainNames final : public AppNames {
public:
    // Just this slug has a display name, which lets a test tell "Gmail" in a text from the raw
    // "gmail".
    QString name(const QString& slug) const override { return slug == u"gmail" ? QStringLiteral("Gmail") : slug; }
    QString slug(QStringView app) const override { return app.toString(); }
    QList<ServerApp> serverApps() const override { return {}; }
};

class SuggestionResearcherTest : public ::testing::Test {
protected:
    SuggestionResearcherTest() { ensureCoreApplication(); }

    QCoro::Task<QList<ResearchFinding>> research()
    {
        // The callback reads keepGoing each time it is called, so a test can stop research that is
        // already running.
        return researcher.research({ { QStringLiteral("gmail"), QStringLiteral("Gmail"), {} } },
            { { QStringLiteral("Skill Scout"), QStringLiteral("Finds skills."), {} } }, clock.now(),
            QTimeZone("Europe/Berlin"), [this] { return keepGoing; });
    }

    // The result texts the last step request carried, in order.
    QStringList lastResults() const
    {
        // Needs at least one recorded request, since last() has nothing to return from an empty
        // list.
        QStringList results;
        for (const ResearchRecord& record : server->requests.last().steps)
            results.append(record.result);
        return results;
    }

    FakeClock clock;
    std::shared_ptr<ScriptedServer> server = std::make_shared<ScriptedServer>();
    ScriptedActions actions { clock };
    PlainNames names;
    bool keepGoing = true;
    // Declared last because it is built from the server, actions, names and clock above.
    SuggestionResearcher researcher { { server, actions, names, clock, clock }, {} };
};

TEST_F(SuggestionResearcherTest, EndsWithTheFirstEightFindingsOfADoneStepAndNothingOtherwise)
{
    // Twelve findings are cut to the first eight, so the last title is "Finding 7"; three pass
    // unchanged.
    const struct {
        std::optional<ResearchStep> first;
        qsizetype findings;
    } cases[] = {
        { done(12), 8 },
        { done(3), 3 },
        { std::nullopt, 0 }, // the server has no research to offer
    };
    for (const auto& [first, findings] : cases) {
        server->script = { first };
        server->requests.clear();
        const QList<ResearchFinding> found = runAsync(research());
        ASSERT_EQ(found.size(), findings);
        if (findings > 0) {
            EXPECT_EQ(found.first().title, QStringLiteral("Finding 0"));
            EXPECT_EQ(found.last().title, QStringLiteral("Finding %1").arg(findings - 1));
        }
        // Each case ends on its first answer, so there is one request, it carries no earlier
        // steps, and no app is called.
        EXPECT_EQ(server->requests.size(), 1);
        EXPECT_TRUE(server->requests.first().steps.isEmpty());
    }
    EXPECT_EQ(actions.finds + actions.runs, 0);
}

TEST_F(SuggestionResearcherTest, SendsEveryStepBackWithItsResultAsAgentsWouldReadIt)
{
    const AppActionInfo listed { QStringLiteral("GMAIL_LIST"), QStringLiteral("gmail"), QStringLiteral("List mail"),
        QStringLiteral("Lists the inbox."), QStringLiteral("limit"), {} };
    // Six steps that reach an app and a closing one make seven requests. The last request then
    // carries six records, one for each app answer below.
    server->script = { find(QStringLiteral("inbox")), run(QStringLiteral("GMAIL_SEND")), run(QStringLiteral("GMAIL_LIST")),
        run(QStringLiteral("GMAIL_LIST")), find(QStringLiteral("calendar")), run(QStringLiteral("GMAIL_READ")), done(1) };
    // The answers pair with the steps in order: a listing, a refusal for want of approval, an app
    // error, an oversized result, a lost connection and a rejected call.
    actions.script = {
        { AppActionSearch { AppActionSearch::Actions { { listed } } } },
        { AppActionOutcome { AppActionOutcome::NeedsApproval {} } },
        { AppActionOutcome { AppActionOutcome::Result { false, QStringLiteral("No such label") } } },
        { AppActionOutcome { AppActionOutcome::Result { true, QString(6000, u'x') } } },
        { AppActionSearch { AppActionSearch::Reconnect { QStringLiteral("gmail") } } },
        { rejected() }, // recorded, not counted as a failure
    };

    const QList<ResearchFinding> found = runAsync(research());

    EXPECT_EQ(found.size(), 1);
    ASSERT_EQ(server->requests.size(), 7);
    // Each kind of answer becomes its own text. The 6000-character result keeps its first 3990
    // characters and gains the trimmed note.
    EXPECT_EQ(lastResults(),
        (QStringList { AppActionCopy::listing({ listed }, names), ResearchRules::readOnlyNote.toString(),
            QStringLiteral("That didn't work: No such label"), QString(3990, u'x') + ResearchRules::trimmed.toString(),
            AppActionCopy::reconnect(QStringLiteral("Gmail")), ResearchRules::failedNote.toString() }));
    // The step itself is sent back unchanged beside its result.
    EXPECT_EQ(server->requests.last().steps.first().step, find(QStringLiteral("inbox")));
    EXPECT_FALSE(actions.everApproved) << "research never runs an action as approved";
}

TEST_F(SuggestionResearcherTest, AnAppCallOverTheLimitIsRecordedAsLateAndItsAnswerDropped)
{
    server->script = { run(QStringLiteral("GMAIL_LIST")), done(1) };
    // The app answers after 25 s, beyond the 20 s that the clock steps below show to be the limit.
    actions.script = { { AppActionOutcome { AppActionOutcome::Result { true, QStringLiteral("late mail") } }, 25s } };

    auto researching = research();
    clock.advance(19s);
    EXPECT_EQ(server->requests.size(), 1) << "still waiting for the app";
    // At 20 s the call is given up. The late note is recorded in its place and the next request
    // goes out, which brings the finding.
    clock.advance(1s);
    EXPECT_EQ(runAsync(std::move(researching)).size(), 1);
    ASSERT_EQ(server->requests.size(), 2);
    EXPECT_EQ(lastResults(), QStringList { ResearchRules::lateNote.toString() });

    // At 25 s the app's answer arrives. The abandoned call still completes, but it adds no
    // request.
    clock.advance(5s);
    EXPECT_EQ(actions.answered, 1) << "the late call ran to its end";
    EXPECT_EQ(server->requests.size(), 2) << "and nothing came of it";
}

TEST_F(SuggestionResearcherTest, ForgivesOneFailureAndEndsAtTheSecondOrWhenSignedOut)
{
    // Failures of step requests and app calls share one count. In the first case A fails after
    // request one and B after request two, so the research ends before the done step. In the
    // second the rejected request is the first failure and the app call the second. With a single
    // failure the done step is still reached.
    const struct {
        const char* name;
        std::deque<ScriptedServer::Answer> steps;
        std::deque<ScriptedActions::Answer> calls;
        qsizetype findings;
        qsizetype stepRequests;
    } cases[] = {
        { "two unreachable app calls", { run(QStringLiteral("A")), run(QStringLiteral("B")), done(1) }, { { unreachable() }, { unreachable() } },
            0, 2 },
        { "a refused step request, then an unreachable app call", { rejected(), run(QStringLiteral("A")), done(1) },
            { { unreachable() } }, 0, 2 },
        { "a signed-out app call", { run(QStringLiteral("A")), done(1) }, { { signedOut() } }, 0, 1 },
        { "a signed-out step request", { signedOut(), done(1) }, {}, 0, 1 },
        { "one unreachable app call", { run(QStringLiteral("A")), done(2) }, { { unreachable() } }, 2, 2 },
        { "one unreachable step request", { unreachable(), done(2) }, {}, 2, 2 },
    };
    for (const auto& scenario : cases) {
        // Both scripts are replaced for each case, because research that ends early leaves entries
        // unused.
        server->script = scenario.steps;
        server->requests.clear();
        actions.script = scenario.calls;
        EXPECT_EQ(runAsync(research()).size(), scenario.findings) << scenario.name;
        EXPECT_EQ(server->requests.size(), scenario.stepRequests) << scenario.name;
    }
}

TEST_F(SuggestionResearcherTest, StopsBeforeTheNextPassOnceToldOrOutOfTime)
{
    server->script = { run(QStringLiteral("A")), done(1) };
    actions.script = { { AppActionOutcome { AppActionOutcome::Result { true, QStringLiteral("read") } }, 1s } };
    auto researching = research();
    // Set while the app call is waiting, so the stop takes effect after that call and before a
    // second step request.
    keepGoing = false;
    clock.advance(1s);
    EXPECT_TRUE(runAsync(std::move(researching)).isEmpty());
    EXPECT_EQ(actions.answered, 1) << "the step under way finished";
    EXPECT_EQ(server->requests.size(), 1);

    // The same researcher is used again, so the flag and the request list have to be reset first.
    keepGoing = true;
    server->requests.clear();
    // Five reads of 19 s each: the sixth pass would start at 95 s.
    const AppActionOutcome read { AppActionOutcome::Result { true, QStringLiteral("read") } };
    // Clears the done step that the stopped research left in the queue; otherwise the next
    // research would end at once.
    server->script = {};
    actions.script = {};
    for (int pass = 0; pass < 5; ++pass) {
        // The reads start at 0, 19, 38, 57 and 76 s, and each stays below the 20 s limit for one
        // call. What runs out is the time for the whole research.
        server->script.push_back(run(QStringLiteral("A")));
        actions.script.push_back({ read, 19s });
    }
    // Scripted so that a sixth request would give a finding; the empty result therefore shows that
    // it wasn't made.
    server->script.push_back(done(1));
    auto outOfTime = research();
    // Moving a second at a time lets each read end, and the next begin, at its own moment.
    for (int second = 0; second < 95; ++second)
        clock.advance(1s);
    EXPECT_EQ(server->requests.size(), 5);
    EXPECT_TRUE(runAsync(std::move(outOfTime)).isEmpty()) << "the budget ran out with records collected";
}

TEST_F(SuggestionResearcherTest, TenPassesWithoutAnEndGiveNothing)
{
    // Eleven steps are scripted but ten are asked for, so the limit on passes ends the research
    // and not an empty script. The app calls have no script and get empty searches, which count as
    // ordinary results.
    for (int pass = 0; pass < 11; ++pass)
        server->script.push_back(find(QStringLiteral("pass %1").arg(pass)));
    EXPECT_TRUE(runAsync(research()).isEmpty());
    EXPECT_EQ(server->requests.size(), 10);
    EXPECT_EQ(actions.finds, 10);
}

} // namespace
} // namespace velkin
