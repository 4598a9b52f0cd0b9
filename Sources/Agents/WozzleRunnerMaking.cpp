/*
 * Makes agents, alone or in batches, and turns hand-offs, retries and routines into queued jobs.
 * Hand-offs and batches run as detached coroutines that wait for the server to supply an identity,
 * then make the folder and only then the chat, so that no chat exists without its folder. Work
 * with a user message goes through enqueue(), while runRoutine() appends its own job and pumps.
 * After each wait the runner's existence and the sign-in are checked again.
 */
#include "Agents/WozzleRunner.h"

#include "Agents/AgentServerFailure.h"
#include "Core/Contracts/WozzleHandoff.h"
#include "Core/Conversation/ChatPurpose.h"
#include "Core/Routines/RoutineCopy.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Core/Wozzles/WozzlePrompt.h"

#include <QFileInfo>
#include <QPointer>

namespace velkin {

void WozzleRunner::handOff(const WozzleHandoffRequest& request)
{
    if (!m_dependencies.isSignedIn()) {
        note(WozzleCopy::signIn, request.fromChatID);
        return;
    }
    auto body = [runner = QPointer(this), request]() -> QCoro::Task<void> {
        if (runner)
            co_await runner->handOffNow(request);
    };
    detach(std::move(body), this, Log::agents());
}

// Takes the request by value, because the coroutine is suspended while the server answers and a
// reference might not last that long.
QCoro::Task<void> WozzleRunner::handOffNow(WozzleHandoffRequest request)
{
    QPointer guard { this };
    ChatStore& store = m_dependencies.store;
    if (!m_dependencies.engine) {
        note(WozzleCopy::noEngine, request.fromChatID);
        co_return;
    }
    if (!m_dependencies.isSignedIn()) {
        note(WozzleCopy::signIn, request.fromChatID);
        co_return;
    }
    const auto destination = WozzleHandoff::resolve(request.target, store.chats());
    QUuid chatID;
    if (const auto* existing = std::get_if<WozzleHandoff::Destination::Existing>(&destination.value)) {
        const auto chat = store.chat(existing->chatID);
        if (!chat || !chat->wozzle)
            co_return;
        // Checked before the chat is revealed and before messages are removed, so a failure leaves
        // both chats as they were apart from a note.
        if (!ensureFolder(*chat->wozzle, request.fromChatID))
            co_return;
        store.reveal(existing->chatID);
        chatID = existing->chatID;
    } else {
        std::optional<WozzleIdentity> identity;
        std::exception_ptr failure;
        try {
            identity = co_await m_dependencies.server.identity(request.question, wozzleNames());
        } catch (...) {
            // Kept rather than handled here, because note() uses the runner, which must first be
            // known to have survived the wait.
            failure = std::current_exception();
        }
        if (!guard)
            co_return;
        if (failure) {
            note(AgentServerFailure::isSignedOut(failure) ? WozzleCopy::signIn : WozzleCopy::unreachable, request.fromChatID);
            co_return;
        }
        // The user may have signed out while the server was answering; no folder or chat is made
        // in that case.
        if (!m_dependencies.isSignedIn()) {
            note(WozzleCopy::signIn, request.fromChatID);
            co_return;
        }
        QString folder;
        try {
            folder = m_dependencies.folders.makeFolder(identity->name);
        } catch (const std::exception& error) {
            qCWarning(Log::agents()).noquote() << "New Velkin's folder:" << error.what();
            note(WozzleCopy::folderFailed(identity->name, m_dependencies.folders.base()), request.fromChatID);
            co_return;
        }
        chatID = store.createWozzle(WozzleProfile::fromIdentity(*identity, folder), true);
    }
    // Removed only once the destination chat exists. The early returns above leave the question
    // where the user typed it.
    if (request.fromChatID && !request.messageIDs.isEmpty())
        store.removeMessages(request.messageIDs, *request.fromChatID);
    enqueue(request.question, request.screenshots, request.attachments, chatID, WozzleRunOrigin::HandOff, true, {});
}

void WozzleRunner::createWozzles(const QStringList& requests, std::optional<QUuid> fromChatID)
{
    auto body = [runner = QPointer(this), requests, fromChatID]() -> QCoro::Task<void> {
        if (runner)
            co_await runner->createWozzlesNow(requests, fromChatID);
    };
    detach(std::move(body), this, Log::agents());
}

// Works through the requests one at a time and stops at the first failure. Agents made before it
// are kept, and a single note at the end tells the outcome.
QCoro::Task<void> WozzleRunner::createWozzlesNow(QStringList jobs, std::optional<QUuid> fromChatID)
{
    QPointer guard { this };
    if (!m_dependencies.engine) {
        note(WozzleCopy::noEngine, fromChatID);
        co_return;
    }
    if (!m_dependencies.isSignedIn()) {
        note(WozzleCopy::signIn, fromChatID);
        co_return;
    }
    // Taken once before the loop. Names made during it are added through `made`, so the third
    // request is sent the first two new names along with the existing ones.
    const QStringList names = wozzleNames();
    QStringList made;
    bool signedOut = false;
    for (const QString& job : std::as_const(jobs)) {
        std::optional<WozzleIdentity> identity;
        std::exception_ptr failure;
        try {
            identity = co_await m_dependencies.server.identity(job, made + names);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!guard)
            co_return;
        if (failure) {
            signedOut = AgentServerFailure::isSignedOut(failure);
            break;
        }
        if (!m_dependencies.isSignedIn())
            break;
        // A fallback identity gets its job description from the request itself.
        if (identity->isFallback)
            identity->job = WozzleCopy::fallbackJob(job);
        QString folder;
        try {
            folder = m_dependencies.folders.makeFolder(identity->name);
        } catch (const std::exception& error) {
            qCWarning(Log::agents()).noquote() << "New Velkin's folder:" << error.what();
            break;
        }
        // The flag reveals the chat, so only the first agent of the batch is revealed.
        m_dependencies.store.createWozzle(WozzleProfile::fromIdentity(*identity, folder), made.isEmpty());
        made.append(identity->name);
    }
    // Counts the request that failed and those not tried after it: with five requests and a
    // failure at the third, 2 are made and 3 failed.
    const int failed = int(jobs.size() - made.size());
    // Any success wins over the reason for stopping, so a sign-out after the first agent is still
    // told as one made and the rest failed.
    if (!made.isEmpty())
        note(WozzleCopy::made(made, failed), fromChatID);
    else if (signedOut)
        note(WozzleCopy::signIn, fromChatID);
    else if (m_dependencies.isSignedIn())
        note(WozzleCopy::made({}, failed), fromChatID);
    else
        note(WozzleCopy::signIn, fromChatID);
}

// Asks the chat's last question again. Files still on disk go in as `attachedFiles`, which names
// them without making a second copy, and the repeat is not acknowledged as a follow-up.
void WozzleRunner::retry(const QUuid& chatID)
{
    if (const auto asked = m_lastAsked.constFind(chatID); asked != m_lastAsked.constEnd()) {
        QStringList files;
        for (const QString& file : asked->files) {
            if (QFileInfo::exists(file))
                files.append(file);
        }
        // Copied because enqueue() writes a new entry for this chat into m_lastAsked, which would
        // change or invalidate what `asked` points to.
        const QString question = asked->question;
        enqueue(question, {}, {}, chatID, WozzleRunOrigin::Typed, false, files);
        return;
    }
    // After a relaunch only the chat remembers the question, without its files.
    const auto chat = m_dependencies.store.chat(chatID);
    if (!chat)
        return;
    // Searched from the newest back; only the latest user message is retried.
    for (auto message = chat->messages.crbegin(); message != chat->messages.crend(); ++message) {
        if (message->role != ConversationMessage::Role::User)
            continue;
        QStringList lines;
        // Drops the file lines, so "Sum this up" followed by a "📎 a.jpg" line becomes just "Sum
        // this up". If nothing else is left, enqueue() ignores the blank text.
        for (const QString& line : message->text.split(u'\n')) {
            if (!line.startsWith(QStringLiteral("📎 ")))
                lines.append(line);
        }
        enqueue(lines.join(u'\n'), {}, {}, chatID, WozzleRunOrigin::Typed, false, {});
        return;
    }
}

// Queues a routine's run and returns its task ID, the same one later passed to the routine-ended
// callback. Refusals return nothing and leave no note in the chat. As it bypasses enqueue(),
// m_lastAsked is unchanged and a later retry() repeats the user's own question, not the routine's
// prompt.
std::optional<QString> WozzleRunner::runRoutine(const QUuid& chatID, const QUuid& routineID, const QString& title,
    const QString& prompt)
{
    ChatStore& store = m_dependencies.store;
    const auto chat = store.chat(chatID);
    if (!chat || !chat->wozzle)
        return std::nullopt;
    if (!m_dependencies.isSignedIn() || !m_dependencies.engine)
        return std::nullopt;
    if (!ensureFolder(*chat->wozzle, std::nullopt))
        return std::nullopt;
    const QString taskID = ChatPurpose::newID();
    // Added before the work record, and its ID travels with the job so that the run can refer back
    // to the line.
    const auto lineID = store.appendLine(RoutineCopy::run(title), chatID);
    const QUuid messageID = store.beginWork(chatID, taskID, routineID);
    Job job { chatID, messageID, taskID, WozzlePrompt::text(prompt, false, {}), {}, WozzleRunOrigin::Routine,
        std::nullopt, routineID, lineID };
    m_queue.append(std::move(job));
    pump();
    return taskID;
}

std::optional<QUuid> WozzleRunner::makeWozzle(const WozzleIdentity& identity)
{
    QString folder;
    try {
        folder = m_dependencies.folders.makeFolder(identity.name);
    } catch (const std::exception& error) {
        qCWarning(Log::agents()).noquote() << "Onboarding Velkin's folder:" << error.what();
        return std::nullopt;
    }
    return m_dependencies.store.createWozzle(WozzleProfile::fromIdentity(identity, folder), false);
}

std::optional<QUuid> WozzleRunner::makeStarter(const WozzleIdentity& identity)
{
    return makeWozzle(identity);
}

// Returns the chat once the agent is made, even when enqueue() then declines the task, for example
// because nobody is signed in.
std::optional<QUuid> WozzleRunner::start(const WozzleIdentity& identity, const QString& task, WozzleRunOrigin origin)
{
    const auto chatID = makeWozzle(identity);
    if (chatID)
        enqueue(task, {}, {}, *chatID, origin, true, {});
    return chatID;
}

} // namespace velkin
