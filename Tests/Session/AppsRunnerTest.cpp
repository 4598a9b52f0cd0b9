/*
 * Drives an apps run against a scripted model and a scripted app server, and checks how it ends,
 * what it says and what its history holds. A test queues replies and answers on an AppsBench,
 * takes a runner from it and runs it to a result. The model's bracketed replies choose the steps,
 * the queued server answers decide what follows, and the bench records speech, cards and calls in
 * order. Those records outlive a single runner, so an approval can be followed from the question
 * in one run to the approved action in the next.
 */
#include "Session/AppsRunner.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Integrations/AppActionCopy.h"
#include "Core/Integrations/AppsPromptBuilder.h"
#include "Session/RunnerBench.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/FakeClock.h"

#include <gtest/gtest.h>

#include <deque>

using namespace velkin;
using namespace velkin::testing;
using namespace std::chrono_literals;

namespace {

using AppsOutcome = AppsRunResult::Outcome;

const QString appsGoal = QStringLiteral("email Bo the notes");
const QString appsTurnID = QStringLiteral("T3");

// Answers each search and run with the next planned answer, a value or a
// thrown error; past the plans a search finds nothing and a run succeeds.
class PlannedServer final : public AppActionServer {
public:
    using Search = std::variant<AppActionSearch, std::exception_ptr>;
    using Run = std::variant<AppActionOutcome, std::exception_ptr>;

    // Taken from the front, one per call, so the queue's order is the order of the run's searches.
    // A test must fill it before the run reaches the search, or the fallback answers instead.
    std::deque<Search> searches;
    std::deque<Run> runs;
    QStringList calls;
    // One flag per run call, in the same order as the "run" lines in calls; searches add nothing
    // here.
    QList<bool> approvals;

    using AppActionServer::runAction;

    QCoro::Task<AppActionSearch> findActions(QString query, std::optional<QString> app) override
    {
        // A search without an app is written with a star: [FIND:mail] gives "find * mail", while
        // [FIND:gmail:send email] gives "find gmail send email".
        calls.append(QStringLiteral("find ") + app.value_or(QStringLiteral("*")) + u' ' + query);
        co_return answer<AppActionSearch>(searches, AppActionSearch { AppActionSearch::Actions {} });
    }

    QCoro::Task<AppActionOutcome> runAction(QString action, JSONValue::Object arguments, bool approved,
        std::optional<QString> account) override
    {
        // The call is noted before its answer is taken, so a run that is planned to throw still
        // shows up in calls. The account is added only when one was passed.
        calls.append(QStringLiteral("run ") + action + u' ' + AppsHistory::argumentsText(arguments)
            + (account ? u' ' + *account : QString()));
        approvals.append(approved);
        co_return answer<AppActionOutcome>(runs, AppActionOutcome { AppActionOutcome::Result { true, QStringLiteral("ok") } });
    }

private:
    // Takes the plan by reference because answering uses it up: with two planned answers, the
    // third call gets the fallback.
    template<typename T, typename Plan>
    static T answer(Plan& plan, T otherwise)
    {
        if (plan.empty())
            return otherwise;
        // Moved out before the pop, which destroys the front element. Popping before the rethrow
        // also means that a planned error is thrown once and the next call gets the plan after it.
        auto next = std::move(plan.front());
        plan.pop_front();
        if (auto* error = std::get_if<std::exception_ptr>(&next))
            std::rethrow_exception(*error);
        return std::get<T>(std::move(next));
    }
};

std::exception_ptr serverError(AgentServerError::Reason reason)
{
    // Wraps the error without throwing it, so that it can wait in a queue until answer() rethrows
    // it inside the server call.
    return std::make_exception_ptr(AgentServerError(std::move(reason)));
}

const auto unreachable = [] { return serverError(AgentServerError::Unreachable {}); };

AppActionInfo sendEmail()
{
    return { QStringLiteral("GMAIL_SEND_EMAIL"), QStringLiteral("gmail"), QStringLiteral("Send Email"),
        QStringLiteral("Sends an email."), QStringLiteral("to, body"), {} };
}

// Stands both for what the server asks about and for the approval inside a pending action built by
// hand, so the two ways into an approval describe the same email.
AppActionApproval sendApproval()
{
    return { QStringLiteral("gmail"), QStringLiteral("Send Email"),
        { { QStringLiteral("To"), QStringLiteral("bo@example.com") } } };
}

struct AppsBench : RunnerBench {
    PlannedServer server;
    // Declared before names, which is built from it; members are initialised in the order of their
    // declaration.
    AppDirectory directory;
    FakeAppNames names { directory };
    ConnectedApps apps { { { QStringLiteral("gmail"), QStringLiteral("Gmail"), {} },
                             { QStringLiteral("slack"), QStringLiteral("Slack"), {} } },
        {} };
    QList<PendingAppApproval> approvals;
    // What happened, in order: "said …" and "card".
    QStringList events;
    // Given to each runner but not advanced by these tests, so no run here depends on time
    // passing.
    FakeClock clock;

    // Can be called more than once on one bench. Each runner gets a fresh start value but shares
    // the server, model and records, so lists such as server.calls grow across runs unless a test
    // clears them.
    AppsRunner runner(AppsRunStart start = { AppsRunStart::Fresh {} }, bool canHandOver = false,
        AppsRunner::Config config = {})
    {
        RunnerCallbacks spoken = callbacks();
        // The capture copies the original say before the assignment replaces it; calling
        // spoken.say from inside would call this wrapper again. The line is noted first because
        // forwarding moves it away.
        spoken.say = [this, say = spoken.say](QString line) {
            events.append(QStringLiteral("said ") + line);
            return say(std::move(line));
        };
        AppsRun run { appsGoal, appsTurnID, std::move(start), apps, spoken, canHandOver,
            [this](PendingAppApproval pending) {
                // Goes into the same list as the spoken lines, which is what lets a test check
                // that the card comes before the question.
                events.append(QStringLiteral("card"));
                approvals.append(std::move(pending));
            },
            cancel };
        return AppsRunner(std::move(run), { server, names, model.factory(), clock }, config);
    }
};

} // namespace

// Follows one action through two runs: the first stops at the server's demand for approval, and
// the second starts from the pending action the first one returned.
TEST(AppsRunnerTest, FindsAnActionAsksForTheYesAndRunsItOnceAllowed)
{
    AppsBench bench;
    bench.model.reply(QStringLiteral("Looking in Gmail. [FIND:gmail:send email]"));
    bench.model.reply(QStringLiteral("Writing it. [RUN:GMAIL_SEND_EMAIL] {\"to\":\"bo@example.com\"}"));
    bench.server.searches = { AppActionSearch { AppActionSearch::Actions { { sendEmail() } } } };
    // The first attempt is sent unapproved and is answered with a demand for approval, which ends
    // the run as Approving instead of noting a result.
    bench.server.runs = { AppActionOutcome { AppActionOutcome::NeedsApproval { sendApproval() } } };
    auto asking = bench.runner();

    const AppsRunResult asked = runAsync(asking.run());

    ASSERT_EQ(asked.outcome, AppsOutcome::Approving);
    // The reference below reads through this optional, so the test has to stop here if it is
    // empty.
    ASSERT_TRUE(asked.pending);
    const PendingAppApproval& waiting = *asked.pending;
    EXPECT_EQ(waiting.action, QStringLiteral("GMAIL_SEND_EMAIL"));
    EXPECT_EQ(waiting.arguments, (JSONValue::Object { { QStringLiteral("to"), JSONValue(QStringLiteral("bo@example.com")) } }));
    EXPECT_EQ(waiting.goal, appsGoal);
    EXPECT_EQ(waiting.turnID, appsTurnID);
    EXPECT_EQ(bench.approvals, QList<PendingAppApproval> { waiting });
    EXPECT_EQ(asked.ending, waiting.spokenQuestion(bench.names));
    // Each step's words as it comes, the card, then the question.
    EXPECT_EQ(bench.events, (QStringList { QStringLiteral("said Looking in Gmail."), QStringLiteral("said Writing it."),
                                QStringLiteral("card"), QStringLiteral("said ") + *asked.ending }));
    // The label is general until an app is known, then it is the app's display name and not its
    // "gmail" key.
    EXPECT_EQ(bench.shownActing, (QStringList { QStringLiteral("your apps"), QStringLiteral("Gmail"),
                                     QStringLiteral("Gmail") }));
    // The waiting action is not in the history yet; each step sent the
    // history so far, following the turn up.
    ASSERT_EQ(asked.history.entries.size(), 1);
    EXPECT_EQ(waiting.history, asked.history);
    ASSERT_EQ(bench.model.requests.size(), 2);
    // The first request carries an empty history and the second the noted search, so comparing
    // both texts shows that the history is sent anew with each step.
    EXPECT_EQ(bench.model.requests[0].userText, AppsPromptBuilder::userText(appsGoal, bench.apps, AppsHistory()));
    EXPECT_EQ(bench.model.requests[1].userText, AppsPromptBuilder::userText(appsGoal, bench.apps, asked.history));
    EXPECT_EQ(bench.model.requests[1].systemPrompt, AppsPromptBuilder::systemPrompt());
    EXPECT_EQ(bench.model.requests[1].purpose, ChatPurpose::followUp(appsTurnID));

    // The user says yes: a new runner runs it, approved, then goes on.
    bench.server.runs = { AppActionOutcome { AppActionOutcome::Result { true, QStringLiteral("sent, id 42") } } };
    bench.model.reply(QStringLiteral("[DONE:sent it to Bo]"));
    // Only the events are cleared. The server's calls and flags and the model's requests keep the
    // first run's entries, and the expectations below count them too.
    bench.events.clear();
    auto approved = bench.runner(AppsRunStart { AppsRunStart::Approved { waiting } });

    const AppsRunResult done = runAsync(approved.run());

    EXPECT_EQ(done.outcome, AppsOutcome::Finished);
    EXPECT_EQ(done.ending, QStringLiteral("sent it to Bo"));
    EXPECT_EQ(done.pending, std::nullopt);
    // One search and two equal runs: the second run call repeats the stored action and arguments
    // without another search. The flags below tell the two apart, false for the attempt and true
    // after the yes.
    EXPECT_EQ(bench.server.calls, (QStringList { QStringLiteral("find gmail send email"),
                                      QStringLiteral("run GMAIL_SEND_EMAIL {\"to\":\"bo@example.com\"}"),
                                      QStringLiteral("run GMAIL_SEND_EMAIL {\"to\":\"bo@example.com\"}") }));
    EXPECT_EQ(bench.server.approvals, (QList<bool> { false, true }));
    // The search from the first run plus the approved run's result. The closing [DONE] adds no
    // entry, so the last request was already built from this same history.
    ASSERT_EQ(done.history.entries.size(), 2);
    EXPECT_EQ(bench.model.requests.last().userText, AppsPromptBuilder::userText(appsGoal, bench.apps, done.history));
    EXPECT_EQ(bench.events, QStringList { QStringLiteral("said sent it to Bo") });
}

// The rules that end a run, and the failures it goes on after.
TEST(AppsRunnerTest, EndsByTheRulesOfRepliesServerAnswersAndBudget)
{
    // Does not end a run, and does not count as a success either: in the case that uses it, the
    // failures before and after it still count as two in a row.
    const auto notConnected = AppActionOutcome { AppActionOutcome::NotConnected { QStringLiteral("gmail") } };
    // Each row scripts a whole run and states its ending. Two unusable replies or two failed calls
    // in a row end it as Stuck, but a step that works in between starts the count again: "hmm", a
    // search, "hmm" goes on to [DONE:ok].
    const struct {
        const char* name;
        QStringList replies;
        std::deque<PlannedServer::Search> searches;
        std::deque<PlannedServer::Run> runs;
        // Counts model steps. Zero still allows one, so a single search is noted before the run is
        // capped. With 2, a search and an unusable reply use up the budget, and the run ends as
        // Capped, not Stuck.
        int maximumSteps;
        // Changes the closing words of a capped run and not its outcome: the first two rows both
        // end as Capped with one entry.
        bool canHandOver;
        AppsOutcome outcome;
        // The model's own punctuation at the end is replaced by one full stop: "Can't find that
        // thread!!." is spoken as "Can't find that thread."
        QString ending;
        // Unusable replies and unreachable searches are noted as well as answered ones, hence 3
        // for failure, answer, failure. Being signed out, apps not set up and an account to choose
        // end the run without an entry.
        int historyEntries;
    } cases[] = {
        { "a budget below one is one step", { QStringLiteral("[FIND:gmail:mail]") }, {}, {}, 0, false,
            AppsOutcome::Capped, QStringLiteral("Let's stop here; I did part of it."), 1 },
        { "a spent budget that can go to an agent", { QStringLiteral("[FIND:gmail:mail]") }, {}, {}, 1, true,
            AppsOutcome::Capped, QStringLiteral("This one's bigger than a quick look. Spinning up a Velkin for it."), 1 },
        { "done without words", { QStringLiteral("[DONE:]") }, {}, {}, 8, false, AppsOutcome::Finished,
            QStringLiteral("done!"), 0 },
        { "stuck in the app last worked in",
            { QStringLiteral("[FIND:slack:thread]"), QStringLiteral("[STUCK:Can't find that thread!!.]") }, {}, {}, 8,
            false, AppsOutcome::Stuck, QStringLiteral("I couldn't do that in Slack: Can't find that thread."), 1 },
        { "two unusable replies in a row", { QStringLiteral("hmm"), QStringLiteral("[FIND:]") }, {}, {}, 8, false,
            AppsOutcome::Stuck, QStringLiteral("I couldn't do that: I couldn't work out the next step."), 2 },
        { "a usable step between unusable ones",
            { QStringLiteral("hmm"), QStringLiteral("[FIND:mail]"), QStringLiteral("hmm"), QStringLiteral("[DONE:ok]") },
            {}, {}, 8, false, AppsOutcome::Finished, QStringLiteral("ok"), 3 },
        { "an unusable reply on the last step", { QStringLiteral("[FIND:mail]"), QStringLiteral("hmm") }, {}, {}, 2,
            false, AppsOutcome::Capped, QStringLiteral("Let's stop here; I did part of it."), 2 },
        { "signed out ends at once and notes nothing", { QStringLiteral("[FIND:gmail:mail]") },
            { serverError(AgentServerError::SignedOut {}) }, {}, 8, false, AppsOutcome::Stuck,
            QStringLiteral("You're signed out, so I can't reach your apps."), 0 },
        { "an answered search between two failures",
            { QStringLiteral("[FIND:mail]"), QStringLiteral("[FIND:mail]"), QStringLiteral("[FIND:mail]"),
                QStringLiteral("[DONE:ok]") },
            { unreachable(), AppActionSearch { AppActionSearch::Actions {} }, unreachable() }, {}, 8, false,
            AppsOutcome::Finished, QStringLiteral("ok"), 3 },
        { "two failures with only an unconnected app between",
            { QStringLiteral("[FIND:mail]"), QStringLiteral("[RUN:GMAIL_SEND_EMAIL]"), QStringLiteral("[FIND:mail]") },
            { unreachable(), unreachable() }, { notConnected }, 8, false, AppsOutcome::Stuck,
            QStringLiteral("I couldn't do that in Gmail: something went wrong on my end."), 3 },
        { "connecting apps is not set up", { QStringLiteral("[FIND:gmail:mail]") },
            { AppActionSearch { AppActionSearch::NotSetUp {} } }, {}, 8, false, AppsOutcome::Stuck,
            QStringLiteral("I couldn't do that in Gmail: something went wrong on my end."), 0 },
        { "an account to choose", { QStringLiteral("[RUN:GMAIL_SEND_EMAIL]") }, {},
            { AppActionOutcome { AppActionOutcome::NeedsAccount { QStringLiteral("gmail"),
                { QStringLiteral("Work"), QStringLiteral("Home") } } } },
            8, false, AppsOutcome::Stuck, QStringLiteral("Which Gmail account, Work or Home?"), 0 },
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        AppsBench bench;
        for (const QString& reply : example.replies)
            bench.model.reply(reply);
        // Copied, because the server empties its queues as it answers while the table is const.
        bench.server.searches = example.searches;
        bench.server.runs = example.runs;
        AppsRunner::Config config;
        config.maximumSteps = example.maximumSteps;
        auto runner = bench.runner({ AppsRunStart::Fresh {} }, example.canHandOver, config);

        const AppsRunResult result = runAsync(runner.run());

        EXPECT_EQ(result.outcome, example.outcome);
        EXPECT_EQ(result.ending, example.ending);
        EXPECT_EQ(result.history.entries.size(), example.historyEntries);
        // Holds for the rows with unusable replies too: a bare "hmm" is not read out, so the
        // ending is the one line said.
        EXPECT_EQ(bench.said, QStringList { example.ending });
        // A run that comes to its own end waits for its speech once; the cancelled run in the last
        // test does not wait at all.
        EXPECT_EQ(bench.speechWaits, 1);
    }
}

TEST(AppsRunnerTest, AnAnswerOtherThanYesGoesOnFromTheWaitingActionsHistory)
{
    AppsHistory before;
    before.note(QStringLiteral("Searched Gmail"));
    // Built by hand in place of a first run, with one history entry already noted and no account
    // chosen.
    const PendingAppApproval waiting { appsGoal, appsTurnID, before, QStringLiteral("GMAIL_SEND_EMAIL"),
        { { QStringLiteral("to"), JSONValue(QStringLiteral("bo@example.com")) } }, sendApproval(), std::nullopt };

    // A change: the model hears what the user wants instead.
    AppsBench changed;
    changed.model.reply(QStringLiteral("[DONE:changed]"));
    auto changing = changed.runner(AppsRunStart { AppsRunStart::Changed { waiting, QStringLiteral("to Al instead") } });
    EXPECT_EQ(runAsync(changing.run()).outcome, AppsOutcome::Finished);
    // A change drops the waiting action: nothing is sent to the server, and the model decides what
    // comes next.
    EXPECT_TRUE(changed.server.calls.isEmpty());
    EXPECT_TRUE(changed.model.requests[0].userText.contains(AppsPromptBuilder::changeNote(waiting.action,
        waiting.arguments, QStringLiteral("to Al instead"))));

    // A yes whose run the server never confirms is not run again.
    AppsBench unconfirmed;
    // The approved call throws, so whether the email went out is unknown. The single flag below
    // shows that the action was sent once, since repeating it could send the email twice.
    unconfirmed.server.runs = { unreachable() };
    unconfirmed.model.reply(QStringLiteral("[DONE:check your sent mail]"));
    auto approving = unconfirmed.runner(AppsRunStart { AppsRunStart::Approved { waiting } });
    const AppsRunResult result = runAsync(approving.run());
    EXPECT_EQ(result.outcome, AppsOutcome::Finished);
    EXPECT_EQ(unconfirmed.server.approvals, QList<bool> { true });
    // The uncertainty is written into the history, where the model's next step can read it and
    // tell the user.
    EXPECT_EQ(result.history.entries.last().text, AppActionCopy::unknownAfterApproval);
    EXPECT_EQ(unconfirmed.shownActing, (QStringList { QStringLiteral("Gmail"), QStringLiteral("Gmail") }));
}

TEST(AppsRunnerTest, ACancelDuringAModelStepSaysNothingMore)
{
    AppsBench bench;
    // Holds speech back, so that the second line is still waiting behind the first when the cancel
    // comes.
    bench.saying.close();
    bench.model.reply(QStringLiteral("Looking. [FIND:gmail:mail]"));
    bench.model.reply(QStringLiteral("Still looking. [FIND:slack:mail]"));
    // The two replies above are used first, so this held one is the run's third step.
    const auto reply = bench.model.hold();
    auto runner = bench.runner();
    StartedTask<AppsRunResult> running(runner.run());
    // Cancelling earlier could catch the run in one of its searches; waiting until the held reply
    // is asked for fixes the point of the cancel.
    ASSERT_TRUE(runUntil([&] { return reply->isWaiting(); }));

    bench.cancel.cancel();
    const AppsRunResult result = finished(running);
    // Speech and reply are let go only after the result is in, and the events are then processed,
    // so that anything left of the run would have its chance to speak.
    bench.saying.open();
    reply->push(QStringLiteral("[DONE:ok]"));
    reply->finish();
    QCoreApplication::processEvents();

    EXPECT_EQ(result.outcome, AppsOutcome::Cancelled);
    EXPECT_EQ(result.ending, std::nullopt);
    EXPECT_EQ(result.pending, std::nullopt);
    // Both searches were finished before the cancel, and a cancelled run still returns what it had
    // noted.
    EXPECT_EQ(result.history.entries.size(), 2);
    EXPECT_EQ(bench.said, QStringList { QStringLiteral("Looking.") });
    EXPECT_EQ(bench.speechWaits, 0);
}
