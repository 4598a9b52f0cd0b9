/*
 * Takes work from a message to a started run, and ends work that is stopped. enqueue() readies the
 * folder, writes the images, records the message and the work in the store and appends a job;
 * pump() moves startable jobs from m_queue to m_running; startJob() awaits the run, and ended()
 * then frees the slot and pumps again. Those two containers are the shared state: m_queue may hold
 * several jobs of one chat, m_running at most one entry for it.
 */
#include "Agents/WozzleRunner.h"

#include "Core/Attachments/AttachmentPolicy.h"
#include "Core/Conversation/ChatPurpose.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Core/Wozzles/WozzlePrompt.h"

#include <QFileInfo>
#include <QPointer>
#include <QSet>

namespace velkin {

WozzleRunner::WozzleRunner(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
}

WozzleRunner::~WozzleRunner() = default;

void WozzleRunner::send(const QString& message, const QList<QByteArray>& screenshots,
    const QList<ImageAttachment>& attachments, const QUuid& chatID, WozzleRunOrigin origin)
{
    enqueue(message, screenshots, attachments, chatID, origin, true, {});
}

// Checks everything that can refuse the work before writing to the folder or adding the user's
// message, so a refusal leaves at most a note in the chat. Files in `attachedFiles` already exist
// and are only named, while `attachments` are copied into the folder.
void WozzleRunner::enqueue(const QString& text, const QList<QByteArray>& screenshots,
    const QList<ImageAttachment>& attachments, const QUuid& chatID, WozzleRunOrigin origin, bool isFollowUp,
    const QStringList& attachedFiles)
{
    ChatStore& store = m_dependencies.store;
    const auto chat = store.chat(chatID);
    if (!chat || !chat->wozzle)
        return;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    if (!m_dependencies.isSignedIn()) {
        store.appendNote(WozzleCopy::signIn.toString(), chatID);
        return;
    }
    if (!m_dependencies.engine) {
        store.appendNote(WozzleCopy::noEngine.toString(), chatID);
        return;
    }
    // Has to come before the images are written: both writers return an empty list when the folder
    // cannot be opened, so the images would be dropped without an error.
    if (!ensureFolder(*chat->wozzle, chatID))
        return;

    const QString folder = chat->wozzle->folderPath;
    const QString taskID = ChatPurpose::newID();
    const QStringList shots = m_dependencies.folders.writeScreenshots(screenshots, taskID, folder);
    const QStringList files = m_dependencies.folders.copyAttachments(attachments, folder) + attachedFiles;
    // Replaces the chat's previous entry, so retry() repeats only the latest question. Screenshots
    // are not kept for it.
    m_lastAsked.insert(chatID, { trimmed, files });

    QString message;
    if (!attachedFiles.isEmpty()) {
        // One line per file after the question, each with the marker that retry() looks for when
        // it has to recover the question from the transcript.
        QStringList lines { trimmed };
        for (const QString& file : attachedFiles)
            lines.append(QStringLiteral("📎 ") + QFileInfo(file).fileName());
        message = lines.join(u'\n');
    } else {
        message = AttachmentPolicy::transcriptText(trimmed, attachments);
    }
    const auto userMessage = store.appendWozzleUser(message, chatID);
    const QUuid messageID = store.beginWork(chatID, taskID, std::nullopt);

    QStringList names;
    for (const QString& file : files)
        names.append(QFileInfo(file).fileName());
    Job job { chatID, messageID, taskID, WozzlePrompt::text(trimmed, !shots.isEmpty(), names), shots + files, origin,
        std::nullopt, std::nullopt, std::nullopt };
    m_queue.append(std::move(job));
    if (isFollowUp && userMessage)
        store.acknowledgeFollowUp(*userMessage, chatID);
    pump();
}

bool WozzleRunner::ensureFolder(const WozzleProfile& profile, const std::optional<QUuid>& noteChat)
{
    try {
        m_dependencies.folders.ensure(profile.folderPath, profile);
        return true;
    } catch (const std::exception& error) {
        qCWarning(Log::agents()).noquote() << "Velkin folder:" << error.what();
        note(WozzleCopy::folderFailed(profile.name, QFileInfo(profile.folderPath).absolutePath()), noteChat);
        return false;
    }
}

// Starts as many queued jobs as the limit allows. With a limit of 3, one run going and A1, A2, B1,
// C1 queued, A1 and B1 start; A2 stays because its chat is taken and C1 because 1 + 2 has reached
// the limit.
void WozzleRunner::pump()
{
    QList<Job> stay;
    QList<Job> starting;
    QSet<QUuid> taken;
    for (const Job& job : std::as_const(m_queue)) {
        // One agent's jobs start in the order they came; ties go to the
        // first startable job in queue order.
        if (m_running.contains(job.chatID) || taken.contains(job.chatID)
            || m_running.size() + starting.size() >= m_dependencies.maximumConcurrentRuns) {
            stay.append(job);
        } else {
            starting.append(job);
        }
        // m_running does not change during this loop, so this set is what keeps a second job of
        // the same chat from being picked in one pass.
        taken.insert(job.chatID);
    }
    // Replaced before anything starts, so a nested pump() cannot pick the same job twice.
    m_queue = stay;
    // Every slot is taken before any run begins: a run that ends at once
    // pumps again and must see them.
    QList<std::shared_ptr<Running>> runs;
    for (const Job& job : std::as_const(starting)) {
        auto running = std::make_shared<Running>();
        running->chatID = job.chatID;
        running->taskID = job.taskID;
        m_running.insert(job.chatID, running);
        m_dependencies.store.updateWork(
            job.messageID, job.chatID, [](WozzleWork& work) { work.state = WozzleWork::State::Working; });
        runs.append(running);
    }
    for (qsizetype index = 0; index < starting.size(); ++index)
        startJob(starting[index], runs[index]);
}

void WozzleRunner::startJob(Job job, std::shared_ptr<Running> running)
{
    auto carry = [runner = QPointer(this), job = std::move(job), running]() -> QCoro::Task<void> {
        co_await runner->run(job, running);
        // The runner may have been destroyed while the run was suspended; nothing of it may be
        // touched before this check.
        if (!runner)
            co_return;
        runner->closeComputerToken(*running);
        runner->ended(running);
    };
    detach(std::move(carry), this, Log::agents());
}

void WozzleRunner::ended(const std::shared_ptr<Running>& running)
{
    const auto found = m_running.constFind(running->chatID);
    // Compares the pointer as well as the chat, so that a run can only remove its own entry.
    if (found != m_running.constEnd() && *found == running)
        m_running.remove(running->chatID);
    pump();
}

void WozzleRunner::closeComputerToken(Running& running)
{
    // Taken out before closing, so the token is closed once even though both a stop and the end of
    // the run come through here.
    const auto token = std::exchange(running.computerToken, std::nullopt);
    if (token && m_dependencies.computerSessions)
        m_dependencies.computerSessions->close(*token);
}

// Queued jobs are finished here and now. A running one is only told to stop: its entry stays in
// m_running, and its slot stays taken, until startJob() calls ended().
void WozzleRunner::stop(const QUuid& chatID)
{
    QList<Job> removed;
    QList<Job> kept;
    for (const Job& job : std::as_const(m_queue))
        (job.chatID == chatID ? removed : kept).append(job);
    // Put in place before the store, the event handler and the routine callback are called, so
    // that they see a queue without the stopped jobs.
    m_queue = kept;
    for (const Job& job : removed) {
        m_dependencies.store.finishWork(job.messageID, job.chatID, WozzleCopy::stopped.toString(), [](WozzleWork& work) {
            work.state = WozzleWork::State::Stopped;
            work.stoppedByUser = true;
        });
        m_dependencies.onEvent(WozzleEvent::ended(job.chatID, WozzleWork::State::Stopped));
        reportRoutine(job, RoutineRunEnd::Stopped);
    }
    // The copied shared pointer keeps the run's state alive through the calls below, even if its
    // entry is removed meanwhile.
    if (const auto running = m_running.value(chatID)) {
        running->stopReason = StopReason::User;
        // Emptied before it is called, so the wait is ended at most once.
        if (const auto endWait = std::exchange(running->endWait, {}))
            endWait();
        closeComputerToken(*running);
        if (running->handle)
            running->handle->stop();
    }
    pump();
}

void WozzleRunner::stopAll()
{
    // Gathered first because stop() changes the queue and may change the running table, which must
    // not happen while they are iterated. The set also makes a chat with several jobs count once.
    QSet<QUuid> chats;
    for (const Job& job : std::as_const(m_queue))
        chats.insert(job.chatID);
    for (auto running = m_running.constBegin(); running != m_running.constEnd(); ++running)
        chats.insert(running.key());
    for (const QUuid& chatID : chats)
        stop(chatID);
}

void WozzleRunner::quit()
{
    // Emptied first: a killed run may end at once and pump.
    m_queue.clear();
    // A copy, since a run that ends during the loop removes itself from m_running through ended().
    const auto runs = m_running;
    for (const auto& running : runs) {
        running->stopReason = StopReason::Quit;
        if (const auto endWait = std::exchange(running->endWait, {}))
            endWait();
        closeComputerToken(*running);
        if (running->handle)
            running->handle->kill();
    }
    m_dependencies.store.stopUnfinishedWork(WozzleCopy::stoppedAtQuit.toString());
}

void WozzleRunner::reportRoutine(const Job& job, RoutineRunEnd end)
{
    if (job.routineID && m_onRoutineEnded)
        m_onRoutineEnded(job.taskID, end);
}

void WozzleRunner::note(QStringView text, const std::optional<QUuid>& chatID)
{
    if (chatID && m_dependencies.store.chat(*chatID))
        m_dependencies.store.appendNote(text.toString(), chatID);
}

QStringList WozzleRunner::wozzleNames() const
{
    QStringList names;
    for (const Chat& chat : m_dependencies.store.wozzles())
        names.append(chat.wozzle->name);
    return names;
}

} // namespace velkin
