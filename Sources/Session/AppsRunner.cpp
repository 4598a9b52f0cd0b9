/*
 * Works towards a goal in the user's connected apps by letting a model choose one command per step
 * and carrying it out through a server. run() calls begin(), which performs an already approved
 * action if there is one and then enters the loop in steps(). Each round asks the model, parses
 * the reply and searches for actions, runs one or ends. A Step without a value means that the loop
 * goes on; one with an Ending travels back up to run(), which speaks its line. m_history ties the
 * rounds together: outcomes and notes written there become part of the next prompt.
 */
#include "Session/AppsRunner.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Integrations/AppActionCopy.h"
#include "Core/Integrations/AppActionProgress.h"
#include "Core/Integrations/AppsPromptBuilder.h"
#include "Core/Integrations/AppsStepParser.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"
#include "Core/VoiceTurn/RunnerCopy.h"
#include "Session/ModelReply.h"

#include <algorithm>

namespace velkin {

namespace {

// Rethrowing is the way to get at the type behind an exception_ptr. The pointer must not be null,
// which holds because it is called only with a caught failure.
bool isSignedOut(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const AgentServerError& error) {
        return std::holds_alternative<AgentServerError::SignedOut>(error.reason());
    } catch (...) {
        return false;
    }
}

} // namespace

// An approved or changed start takes over the history of the run that asked, so the model still
// knows the earlier steps. A changed one also gets a note with the user's words and does not run
// the waiting action: the model decides anew. m_speech is built from m_run because the parameter
// has been moved from by then.
AppsRunner::AppsRunner(AppsRun run, Dependencies dependencies, Config config)
    : m_run(std::move(run))
    , m_dependencies(std::move(dependencies))
    , m_config(config)
    , m_speech(m_run.callbacks, m_run.cancel)
{
    if (const auto* approved = std::get_if<AppsRunStart::Approved>(&m_run.start.value)) {
        m_history = approved->pending.history;
        m_appName = approved->pending.appName(m_dependencies.names);
    } else if (const auto* changed = std::get_if<AppsRunStart::Changed>(&m_run.start.value)) {
        const PendingAppApproval& pending = changed->pending;
        m_history = pending.history;
        m_history.note(AppsPromptBuilder::changeNote(pending.action, pending.arguments, changed->words));
        m_appName = pending.appName(m_dependencies.names);
    }
}

QCoro::Task<AppsRunResult> AppsRunner::run()
{
    m_run.callbacks.showActing(m_appName.value_or(RunnerCopy::appsNoAppName.toString()));
    auto beginning = begin();
    Ending ending = co_await beginning;
    // Asked again here because the cancellation may come after the last step made its ending; that
    // ending and its line are then thrown away, so nothing is said or shown.
    if (isCancelled() || ending.outcome == Outcome::Cancelled) {
        ending = { Outcome::Cancelled, std::nullopt };
    } else {
        // The card comes before the question is heard.
        if (ending.outcome == Outcome::Approving && m_waiting && m_run.onApproval)
            m_run.onApproval(*m_waiting);
        if (ending.line) {
            auto saying = m_speech.end(*ending.line);
            co_await saying;
        }
    }
    qCInfo(Log::session()).noquote() << QStringLiteral("Apps ended: %1").arg(AppsRunResult::toString(ending.outcome));
    // m_waiting may be filled although the run was cancelled afterwards, so it is handed back only
    // when the outcome is still Approving. The history goes back with every outcome.
    const bool approving = ending.outcome == Outcome::Approving;
    co_return AppsRunResult { ending.outcome, m_history, ending.line,
        approving ? m_waiting : std::optional<PendingAppApproval>() };
}

// An approved action runs first, once, told that the user said yes; the
// loop then goes on with a fresh budget.
QCoro::Task<AppsRunner::Ending> AppsRunner::begin()
{
    if (const auto* approved = std::get_if<AppsRunStart::Approved>(&m_run.start.value)) {
        const PendingAppApproval pending = approved->pending;
        m_run.callbacks.showActing(*m_appName);
        auto performing = perform(pending.action, pending.arguments, pending.account, true);
        const Step step = co_await performing;
        // Without an ending the loop takes over. That includes a first server failure, which has
        // already been counted: if the next server call fails too, the run ends.
        if (step)
            co_return *step;
    }
    auto stepping = steps();
    co_return co_await stepping;
}

// Every model step counts against the budget, also an unusable reply and
// one whose server call failed.
QCoro::Task<AppsRunner::Ending> AppsRunner::steps()
{
    const Ending cancelled { Outcome::Cancelled, std::nullopt };
    // A budget of 0 or less becomes 1, so the model is asked at least once unless the run is
    // cancelled.
    const int budget = std::max(1, m_config.maximumSteps);
    bool lastUnusable = false;
    for (int step = 1;; ++step) {
        auto asking = ModelReply::askUnlessCancelled(m_run.cancel, [this] { return ask(); });
        const ModelReply::StepAnswer answer = co_await asking;
        // No text means either that asking failed, with a reason to tell the user, or that the run
        // was cancelled.
        if (!answer.text)
            co_return answer.stuckReason ? stuck(*answer.stuckReason) : cancelled;

        const auto parsed = AppsStepParser::parse(*answer.text, m_run.apps.slugs());
        if (const auto* failure = std::get_if<AppsStepFailure>(&parsed)) {
            qCInfo(Log::session()).noquote() << QStringLiteral("Apps: step %1 had no usable tag").arg(step);
            m_history.note(failure->note());
            // Two unusable replies in a row end the run; a usable one between them clears the
            // flag. Unusable, usable, unusable therefore goes on, and the note tells the model
            // what was wrong.
            if (lastUnusable)
                co_return stuck(RunnerCopy::lostReason);
            lastUnusable = true;
        } else {
            const auto& usable = std::get<AppsStep>(parsed);
            qCInfo(Log::session()).noquote()
                << QStringLiteral("Apps: step %1 is %2").arg(step).arg(usable.command.logName());
            // Queued without waiting, so the command starts right away.
            if (!usable.words.isEmpty())
                m_speech.queue(usable.words);
            Step ended;
            if (const auto* finding = std::get_if<AppsCommand::Find>(&usable.command.value)) {
                auto searching = find(*finding);
                ended = co_await searching;
            } else if (const auto* running = std::get_if<AppsCommand::Run>(&usable.command.value)) {
                // perform() does not show the app itself; begin() does it for the approved action,
                // and here it is done for the model's choice.
                showApp(AppActionProgress::app(running->action, m_dependencies.names));
                auto performing = perform(running->action, running->arguments, running->account, false);
                ended = co_await performing;
            } else if (const auto* done = std::get_if<AppsCommand::Done>(&usable.command.value)) {
                ended = Ending { Outcome::Finished,
                    done->answer.isEmpty() ? RunnerCopy::doneFallback.toString() : done->answer };
            } else {
                // Refers into parsed, which lives until the end of this round, so the view passed
                // to stuck() stays valid.
                const QString& problem = std::get<AppsCommand::Stuck>(usable.command.value).problem;
                ended = stuck(problem.isEmpty() ? RunnerCopy::lostReason : QStringView(problem));
            }
            if (ended)
                co_return *ended;
            lastUnusable = false;
        }
        // Checked after the command has been carried out: with a budget of 3, the third reply can
        // still finish the run, and only if it does not is the run capped.
        if (step >= budget)
            co_return budgetSpent();
    }
}

QCoro::Task<ModelReply::StepReply> AppsRunner::ask()
{
    // The request's own history stays empty. What happened so far is written into the user text,
    // which is built afresh for each step so that the newest notes are in it.
    LanguageModelRequest request {
        .systemPrompt = AppsPromptBuilder::systemPrompt(),
        .history = {},
        .images = {},
        .userText = AppsPromptBuilder::userText(m_run.goal, m_run.apps, m_history),
        .purpose = ChatPurpose::followUp(m_run.turnID),
    };
    auto replying = ModelReply::step(m_dependencies.makeLanguageModelProvider(), std::move(request),
        m_dependencies.sleeper, m_config.stepTimeout, m_run.cancel, QStringLiteral("Apps"));
    co_return co_await replying;
}

QCoro::Task<AppsRunner::Step> AppsRunner::find(AppsCommand::Find command)
{
    // A search need not name an app; the name shown before then stays.
    if (command.app)
        showApp(*command.app);
    std::optional<AppActionSearch> search;
    std::exception_ptr failure;
    try {
        auto finding = m_dependencies.server.findActions(command.query, command.app);
        search = co_await finding;
    } catch (...) {
        failure = std::current_exception();
    }
    // Comes before the look at the failure, so that a call that failed in a cancelled run is
    // neither noted nor counted.
    if (isCancelled())
        co_return Ending { Outcome::Cancelled, std::nullopt };
    if (failure)
        co_return serverFailure(failure, AppActionCopy::unreachable);

    // An answer of whatever kind shows that the server can be reached, so the count of failures
    // starts over.
    m_unreachableCount = 0;
    const AppNames& names = m_dependencies.names;
    const Step step = std::visit(Overloaded {
        [&](const AppActionSearch::Actions& found) -> Step {
            m_history.recordFind(command.app, command.query, AppActionCopy::listing(found.actions, names), names);
            return std::nullopt;
        },
        [&](const AppActionSearch::NotConnected& app) -> Step {
            // An app that can't be used is only noted, and the model may go on with something
            // else. A service that is not set up ends the run below.
            noteUnusable(AppActionCopy::notConnected(names.name(app.app)));
            return std::nullopt;
        },
        [&](const AppActionSearch::Reconnect& app) -> Step {
            noteUnusable(AppActionCopy::reconnect(names.name(app.app)));
            return std::nullopt;
        },
        [&](const AppActionSearch::NotSetUp&) -> Step { return stuck(RunnerCopy::failedReason); },
    }, search->value);
    co_return step;
}

// A failure of an approved run leaves it unknown whether the action went
// through, which the model is told so that it does not run it again.
QCoro::Task<AppsRunner::Step> AppsRunner::perform(QString action, JSONValue::Object arguments,
    std::optional<QString> account, bool approved)
{
    std::optional<AppActionOutcome> outcome;
    std::exception_ptr failure;
    try {
        // The arguments are passed without being moved, because handle() needs them again for the
        // history or the pending approval.
        auto running = m_dependencies.server.runAction(action, arguments, approved, account);
        outcome = co_await running;
    } catch (...) {
        failure = std::current_exception();
    }
    if (isCancelled())
        co_return Ending { Outcome::Cancelled, std::nullopt };
    if (failure)
        co_return serverFailure(failure, approved ? AppActionCopy::unknownAfterApproval : AppActionCopy::unreachable);
    co_return handle(*outcome, action, arguments, account);
}

// An action that waits for the user's yes is not recorded: the approved run
// records it with its result.
AppsRunner::Step AppsRunner::handle(const AppActionOutcome& outcome, const QString& action,
    const JSONValue::Object& arguments, const std::optional<QString>& account)
{
    const AppNames& names = m_dependencies.names;
    return std::visit(Overloaded {
        [&](const AppActionOutcome::Result& result) -> Step {
            // A result that is not ok still counts as an answer: it is recorded with its text and
            // the model decides what to do next.
            m_unreachableCount = 0;
            m_history.recordRun(action, arguments, result.ok, result.text, names);
            return std::nullopt;
        },
        [&](const AppActionOutcome::NeedsApproval& asking) -> Step {
            // Holds what a later run needs to carry on: the goal, the turn, the history up to this
            // point, and the exact action, arguments and account, so that what is run is what the
            // user agreed to.
            m_waiting = PendingAppApproval { m_run.goal, m_run.turnID, m_history, action, arguments, asking.approval,
                account };
            return Ending { Outcome::Approving, m_waiting->spokenQuestion(names) };
        },
        [&](const AppActionOutcome::NeedsAccount& choice) -> Step {
            // Ends the run with a question as its line. No approval is kept, so nothing is waiting
            // to be run afterwards.
            return Ending { Outcome::Stuck, AppsPromptBuilder::whichAccount(names.name(choice.app), choice.accounts) };
        },
        [&](const AppActionOutcome::NotConnected& app) -> Step {
            noteUnusable(AppActionCopy::notConnected(names.name(app.app)));
            return std::nullopt;
        },
        [&](const AppActionOutcome::Reconnect& app) -> Step {
            noteUnusable(AppActionCopy::reconnect(names.name(app.app)));
            return std::nullopt;
        },
        [&](const AppActionOutcome::NotSetUp&) -> Step { return stuck(RunnerCopy::failedReason); },
    }, outcome.value);
}

// The first failure is told to the model, which may try once more; a second
// one before any answer ends the run. Signed out ends it at once.
AppsRunner::Step AppsRunner::serverFailure(std::exception_ptr failure, QStringView note)
{
    if (isSignedOut(failure))
        return Ending { Outcome::Stuck, RunnerCopy::signedOutLine.toString() };
    qCCritical(Log::session()).noquote()
        << QStringLiteral("Apps: the server didn't answer: %1").arg(errorText(failure));
    // The first failure makes the count 1 and the loop goes on; a second makes it 2 and the run
    // ends. The note is written before the check, so the returned history holds both.
    ++m_unreachableCount;
    m_history.note(note.toString());
    if (m_unreachableCount < 2)
        return std::nullopt;
    return stuck(RunnerCopy::failedReason);
}

void AppsRunner::showApp(const QString& slug)
{
    // Kept as well as shown, because stuck() names the latest app in its line.
    m_appName = m_dependencies.names.name(slug);
    m_run.callbacks.showActing(*m_appName);
}

void AppsRunner::noteUnusable(const QString& text)
{
    m_history.note(text + u' ' + RunnerCopy::finishNote.toString());
}

AppsRunner::Ending AppsRunner::stuck(QStringView reason) const
{
    return { Outcome::Stuck, RunnerCopy::appsStuckLine(m_appName, reason) };
}

AppsRunner::Ending AppsRunner::budgetSpent() const
{
    // The outcome is Capped either way; only the spoken line depends on whether the run can be
    // handed over.
    return { Outcome::Capped, (m_run.canHandOver ? RunnerCopy::handOverLine : RunnerCopy::cappedLine).toString() };
}

} // namespace velkin
