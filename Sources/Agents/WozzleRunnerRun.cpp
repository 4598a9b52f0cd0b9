/*
 * Takes one job from its request to a recorded ending: it waits for the apps list, asks the server
 * for admission, runs Codex in the chat's folder and writes the result to the chat store. run()
 * sets the order and decides on a second attempt; runCodex() makes one attempt and hands back an
 * outcome for run() to record. The shared Running record carries the stop reason, the engine
 * handle and the computer token across suspensions. After a suspension the runner may be gone, so
 * a QPointer is checked before its members are used again.
 */
#include "Agents/WozzleRunner.h"

#include "Agents/AgentServerFailure.h"
#include "Agents/DeliverableScanner.h"
#include "Core/Computer/ComputerProgress.h"
#include "Core/Integrations/AppActionProgress.h"
#include "Core/Memory/MemoryRules.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Support/OneShot.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Core/Wozzles/WozzleInstructions.h"
#include "Core/Wozzles/WozzleResultParser.h"

#include <QPointer>

namespace velkin {

namespace {

// Onboarding wins over the routine flag: an onboarding job that also has a routine ID is still
// admitted as Onboarding.
AgentTaskPurpose purposeOf(WozzleRunOrigin origin, bool isRoutine)
{
    if (origin == WozzleRunOrigin::Onboarding)
        return AgentTaskPurpose::Onboarding;
    return isRoutine ? AgentTaskPurpose::Routine : AgentTaskPurpose::Normal;
}

} // namespace

QCoro::Task<void> WozzleRunner::run(Job job, std::shared_ptr<Running> running)
{
    QPointer guard { this };

    // Whichever comes first ends the wait for the apps list: the list, or a stop.
    OneShot<bool> appsWait;
    // Resolving wakes the wait but does not say who ended it; stopReason, read after the wait,
    // tells a stop from an arrived list.
    running->endWait = [appsWait]() mutable { appsWait.resolve(true); };
    auto waitForApps = [ready = m_dependencies.appsReady, appsWait]() mutable -> QCoro::Task<void> {
        co_await ready();
        appsWait.resolve(true);
    };
    detach(std::move(waitForApps), this, Log::agents());
    co_await appsWait;
    if (!guard)
        co_return;
    running->endWait = {};
    if (running->stopReason) {
        finishStopped(job, *running->stopReason);
        co_return;
    }

    // Holds the error past the catch, so that the guard is checked before refuse() touches the
    // store.
    std::exception_ptr refusal;
    std::optional<AgentAdmission> admission;
    try {
        admission = co_await m_dependencies.server.admit(job.taskID, purposeOf(job.origin, job.routineID.has_value()));
    } catch (...) {
        refusal = std::current_exception();
    }
    if (!guard)
        co_return;
    if (refusal) {
        refuse(job, refusal);
        co_return;
    }
    job.model = admission->model;
    // Sent only once admitted, so a refused job never reports a start. A stop that arrived during
    // admission is handled just after.
    m_dependencies.onEvent(WozzleEvent::started(job.chatID, job.origin));
    if (running->stopReason) {
        finishStopped(job, *running->stopReason);
        co_return;
    }

    const auto chat = m_dependencies.store.chat(job.chatID);
    // Without a stored thread ID the first attempt already starts a fresh thread.
    std::optional<QString> resume = chat && chat->wozzle ? chat->wozzle->codexThreadID : std::nullopt;
    bool retried = false;
    for (;;) {
        const auto outcome = co_await runCodex(job, running, resume);
        // No outcome means that runCodex() has already recorded the ending, or that the runner is
        // gone; finishing here as well would record it twice.
        if (!guard || !outcome)
            co_return;
        if (const auto* completed = std::get_if<Completed>(&*outcome)) {
            finishDone(job, completed->transcript);
            co_return;
        }
        // A resumed thread that did not continue gets one fresh thread.
        if (std::holds_alternative<LostThread>(*outcome) && !retried && !running->stopReason) {
            // With resume cleared, the second attempt cannot yield LostThread, which needs a
            // resumed thread; the loop therefore runs at most twice.
            retried = true;
            resume.reset();
            continue;
        }
        // A stop can surface as a failed start, so the stop reason is preferred over Failed.
        if (running->stopReason)
            finishStopped(job, *running->stopReason);
        else
            finishFailed(job);
        co_return;
    }
}

QCoro::Task<std::optional<WozzleRunner::RunOutcome>> WozzleRunner::runCodex(Job job,
    std::shared_ptr<Running> running, std::optional<QString> resume)
{
    QPointer guard { this };
    ChatStore& store = m_dependencies.store;
    const auto chat = store.chat(job.chatID);
    if (!m_dependencies.engine || !chat || !chat->wozzle || !job.model) {
        finishFailed(job);
        co_return std::nullopt;
    }
    const WozzleProfile profile = *chat->wozzle;

    // A token left from the first attempt is used again by the retry instead of opening a second
    // one.
    if (!running->computerToken && m_dependencies.computerSessions)
        running->computerToken = m_dependencies.computerSessions->open(job.chatID, job.messageID);

    const QString memory = m_dependencies.memory();
    const QString memoryHash = MemoryRules::fingerprint(memory);
    const QString rulesHash = MemoryRules::fingerprint(m_dependencies.rules);
    QString prompt = job.prompt;
    if (resume) {
        // With no stored hash the thread counts as never told of any memory: empty memory then
        // needs no preface, while non-empty memory does.
        const bool memoryChanged = profile.memoryHash ? *profile.memoryHash != memoryHash : !memory.isEmpty();
        if (memoryChanged)
            prompt = WozzleInstructions::memoryChangedPreface(memory) + prompt;
        // Put in front of the memory preface, so when both changed the prompt reads rules, memory,
        // request. A fresh thread gets neither preface here.
        if (profile.rulesHash != rulesHash)
            prompt = WozzleInstructions::rulesChangedPreface(m_dependencies.rules) + prompt;
    }
    WozzleRunRequest request { profile.folderPath, *job.model, job.taskID, prompt, job.images, resume,
        running->computerToken };

    std::shared_ptr<WozzleRunning> handle;
    std::optional<QString> failure;
    try {
        m_dependencies.prepareEngine();
        handle = co_await m_dependencies.engine->start(std::move(request));
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!guard)
        co_return std::nullopt;
    if (failure) {
        // No engine is running to use the token. The outcome is Failed, not LostThread, so a start
        // that fails is not retried even when resuming.
        closeComputerToken(*running);
        qCWarning(Log::agents()).noquote() << "Codex didn't start:" << *failure;
        co_return RunOutcome(Failed {});
    }
    running->handle = handle;

    // Stored only after the engine has started: after a failed start the old hashes remain, and
    // the next resumed run compares against them and adds the prefaces again.
    store.updateWozzle(job.chatID, [&](WozzleProfile& stored) {
        stored.memoryHash = memoryHash;
        stored.rulesHash = rulesHash;
    });
    // A stop during the start found no handle to call, so it is passed on now. The events are
    // still read to their end below.
    if (running->stopReason)
        handle->stop();
    const QString folder = profile.folderPath;
    if (m_dependencies.pdfRequests)
        m_dependencies.pdfRequests->watch(folder);

    CancelToken limitCancelled;
    // Holds the run weakly, so a sleeping timer does not keep a finished run alive. Each attempt
    // gets its own full limit; the waits for apps and admission do not count towards it.
    auto limit = [runner = QPointer(this), weak = std::weak_ptr<Running>(running), sleeper = &m_dependencies.sleeper,
                     timeLimit = m_dependencies.timeLimit, limitCancelled]() -> QCoro::Task<void> {
        co_await sleeper->sleep(timeLimit, limitCancelled);
        const auto run = weak.lock();
        if (limitCancelled.isCancelled() || !runner || !run || run->stopReason)
            co_return;
        // Set before the engine is stopped, so that the ending below is recorded as a time limit.
        // An earlier stop reason is kept, by the check above.
        run->stopReason = StopReason::TimeLimit;
        runner->closeComputerToken(*run);
        if (run->handle)
            run->handle->stop();
    };
    detach(std::move(limit), this, Log::agents());

    const auto work = store.work(job.messageID, job.chatID);
    const QStringList base = work ? work->progress : QStringList();
    // Shared with the transcript's callback, which reads the list when it words a progress line;
    // the loop below replaces the contents before such a line is made.
    auto apps = std::make_shared<QList<ComputerApp>>();
    const AppNames& names = m_dependencies.appNames;
    CodexTranscript transcript(folder,
        { [apps](const QString& tool, const CodexToolArguments& arguments) {
             return ComputerProgress::line(tool, arguments, *apps);
         },
            [&names](const QString& tool, const CodexToolArguments& arguments) {
                return AppActionProgress::line(tool, arguments, names);
            } });

    auto events = handle->events();
    for (auto event = co_await events.begin(); event != events.end(); co_await ++event) {
        if (!guard)
            co_return std::nullopt;
        const CodexEvent current = *event;
        if (const auto* thread = std::get_if<CodexEvent::ThreadStarted>(&current.value)) {
            // Saved as soon as it is known, so a later job can resume the thread even if this one
            // stops or fails.
            store.updateWozzle(job.chatID, [&](WozzleProfile& stored) { stored.codexThreadID = thread->id; });
        } else if (std::holds_alternative<CodexEvent::ComputerCall>(current.value)) {
            *apps = co_await m_dependencies.runningApps();
            if (!guard)
                co_return std::nullopt;
        }
        if (transcript.consume(current)) {
            // Rebuilt from the lines present at the start, not appended to the stored ones: with 2
            // base lines, 3 transcript lines give 5, and a fourth gives 6 without repeats.
            const QStringList lines = base + transcript.lines();
            store.updateWork(job.messageID, job.chatID, [&](WozzleWork& record) { record.progress = lines; });
        }
    }
    const qint32 status = co_await handle->exitStatus();
    // Cancelled before the guard check, so the timer ends even when the runner is gone.
    limitCancelled.cancel();
    if (!guard)
        co_return std::nullopt;
    if (m_dependencies.pdfRequests)
        m_dependencies.pdfRequests->unwatch(folder);
    running->handle.reset();

    // Comes before the transcript is judged: a run that completed although a stop was requested is
    // recorded as stopped.
    if (running->stopReason) {
        finishStopped(job, *running->stopReason);
        co_return std::nullopt;
    }
    if (transcript.ending() && std::holds_alternative<CodexTranscript::Completed>(*transcript.ending()))
        co_return RunOutcome(Completed { transcript });
    // All three must hold: a thread was resumed, the exit status is not zero and no turn began.
    // Once a turn has started, a failure is final, so work already begun is not repeated.
    if (resume && status != 0 && !transcript.sawTurnStart())
        co_return RunOutcome(LostThread {});
    co_return RunOutcome(Failed {});
}

void WozzleRunner::refuse(const Job& job, std::exception_ptr error)
{
    ChatStore& store = m_dependencies.store;
    if (!store.chat(job.chatID))
        return;
    QList<QUuid> messages { job.messageID };
    if (job.lineID)
        messages.append(*job.lineID);
    // A refused job leaves no failed work behind: its messages are removed, and a note takes their
    // place where one is due.
    store.removeMessages(messages, job.chatID);

    const auto reason = AgentServerFailure::reason(error);
    if (reason && std::holds_alternative<AgentServerError::SignedOut>(*reason)) {
        store.appendNote(WozzleCopy::signIn.toString(), job.chatID);
        reportRoutine(job, RoutineRunEnd::Stopped);
    } else if (reason && std::holds_alternative<AgentServerError::Unreachable>(*reason)) {
        // A routine says so on its own line when it waits for the internet.
        if (!job.routineID)
            store.appendNote(WozzleCopy::unreachable.toString(), job.chatID);
        // Reported even though no note was written, since the routine's own line depends on
        // hearing of it.
        reportRoutine(job, RoutineRunEnd::Unreachable);
    } else {
        store.appendNote(WozzleCopy::unreachable.toString(), job.chatID);
        reportRoutine(job, RoutineRunEnd::Failed);
    }
}

void WozzleRunner::finishDone(const Job& job, const CodexTranscript& transcript)
{
    ChatStore& store = m_dependencies.store;
    const auto chat = store.chat(job.chatID);
    const auto work = store.work(job.messageID, job.chatID);
    if (!chat || !chat->wozzle || !work)
        return;
    // A transcript without a last message is parsed as empty text; an empty summary then falls
    // back to the standard done text below.
    const WozzleResult result = WozzleResultParser::parse(transcript.lastMessage().value_or(QString()));
    const QList<WozzleFile> files
        = DeliverableScanner::files(chat->wozzle->folderPath, result.files, work->startedAt);
    const QString text = result.summary.isEmpty() ? WozzleCopy::done.toString() : result.summary;
    store.finishWork(job.messageID, job.chatID, text, [&](WozzleWork& record) {
        record.state = WozzleWork::State::Done;
        record.files = files;
        record.nextSteps = result.nextSteps;
        record.questions = result.questions;
    });
    m_dependencies.onEvent(WozzleEvent::ended(job.chatID, WozzleWork::State::Done));
    reportRoutine(job, RoutineRunEnd::Done);
}

void WozzleRunner::finishFailed(const Job& job)
{
    m_dependencies.store.finishWork(job.messageID, job.chatID, WozzleCopy::failed.toString(), [](WozzleWork& record) {
        record.state = WozzleWork::State::Failed;
        record.nextSteps = { WozzleCopy::tryAgain.toString() };
    });
    m_dependencies.onEvent(WozzleEvent::ended(job.chatID, WozzleWork::State::Failed));
    reportRoutine(job, RoutineRunEnd::Failed);
}

void WozzleRunner::finishStopped(const Job& job, StopReason reason)
{
    const QStringView text = reason == StopReason::User ? WozzleCopy::stopped
        : reason == StopReason::TimeLimit               ? WozzleCopy::stoppedAfterLimit
                                                        : WozzleCopy::stoppedAtQuit;
    // Runs for a quit too, ahead of the early return, so the stored work does not stay unfinished.
    m_dependencies.store.finishWork(job.messageID, job.chatID, text.toString(), [reason](WozzleWork& record) {
        record.state = WozzleWork::State::Stopped;
        record.stoppedByUser = reason == StopReason::User;
    });
    // Quitting tells nobody: the application is going away.
    if (reason == StopReason::Quit)
        return;
    m_dependencies.onEvent(WozzleEvent::ended(job.chatID, WozzleWork::State::Stopped));
    reportRoutine(job, RoutineRunEnd::Stopped);
}

} // namespace velkin
