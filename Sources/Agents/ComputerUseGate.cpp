/*
 * Decides whether a run's computer call may go ahead and parks the calls that can't be decided
 * yet. authorize() follows the policy's verdict; when that is to ask or to wait, the call joins
 * the others waiting in m_waiters under its message's id. answer(), alwaysAllowTurnedOn() and
 * release() bring the stored permission up to date first and then wake the parked calls through
 * resume(), so a woken call does not find the question still open.
 */
#include "Agents/ComputerUseGate.h"

#include "Core/Wozzles/ComputerPermissionPolicy.h"

namespace velkin {

QCoro::Task<bool> ComputerUseGate::authorize(QUuid chatID, QUuid messageID, std::optional<QString> app)
{
    ChatStore& store = m_dependencies.store;
    const auto work = store.work(messageID, chatID);
    const auto current = work ? work->computer : std::nullopt;
    // The last argument tells the policy whether earlier calls of this run are already parked.
    switch (ComputerPermissionPolicy::decide(m_dependencies.alwaysAllow(), current, m_waiters.contains(messageID))) {
    case ComputerPermissionDecision::Allow:
        co_return true;
    case ComputerPermissionDecision::Deny:
        co_return false;
    case ComputerPermissionDecision::Wait:
        break;
    case ComputerPermissionDecision::Ask: {
        const auto now = store.work(messageID, chatID);
        // Only a run at work asks; one that waits or has ended is refused.
        if (!now || now->state != WozzleWork::State::Working)
            co_return false;
        const ComputerPermission question { ComputerPermission::State::Asking, app, std::nullopt };
        store.setComputerPermission(question, messageID, chatID);
        m_dependencies.onEvent(WozzleEvent::needsYou(chatID));
        break;
    }
    }
    const bool allowed = co_await wait(messageID, chatID);
    co_return allowed;
}

QCoro::Task<bool> ComputerUseGate::wait(QUuid messageID, QUuid chatID)
{
    OneShot<bool> answer;
    auto found = m_waiters.find(messageID);
    if (found == m_waiters.end())
        found = m_waiters.insert(messageID, Waiting { chatID, {} });
    // The first parked call makes the run's entry and later ones join it, so one answer settles
    // them all. The list holds a copy of the one-shot awaited below, and resolving that copy is
    // what ends the wait.
    found->calls.append(answer);
    const bool allowed = co_await answer;
    co_return allowed;
}

void ComputerUseGate::resume(const QUuid& messageID, bool allow)
{
    const auto found = m_waiters.find(messageID);
    if (found == m_waiters.end())
        return;
    // The calls are taken out and the entry erased before any is resolved, because a resumed call
    // may come back to authorize() and change m_waiters, which would invalidate the iterator.
    const QList<OneShot<bool>> calls = found->calls;
    m_waiters.erase(found);
    for (OneShot<bool> call : calls)
        call.resolve(allow);
}

void ComputerUseGate::answer(const QUuid& chatID, bool allow)
{
    const auto chat = m_dependencies.store.chat(chatID);
    if (!chat)
        return;
    // Searched from the newest message back, and only the first open question found is answered.
    for (auto message = chat->messages.crbegin(); message != chat->messages.crend(); ++message) {
        if (!message->work || !message->work->computer
            || message->work->computer->state != ComputerPermission::State::Asking)
            continue;
        // The answer also stores how many progress entries the run had by then: with four entries
        // so far it records 4, which places the answer after the fourth.
        const ComputerPermission answered { allow ? ComputerPermission::State::Allowed
                                                  : ComputerPermission::State::Denied,
            message->work->computer->app, message->work->progress.size() };
        const QUuid messageID = message->id;
        m_dependencies.store.setComputerPermission(answered, messageID, chatID);
        resume(messageID, allow);
        return;
    }
}

void ComputerUseGate::alwaysAllowTurnedOn()
{
    // Walks a copy, since resume() erases from m_waiters on each round.
    const auto waiting = m_waiters;
    for (auto entry = waiting.constBegin(); entry != waiting.constEnd(); ++entry) {
        if (const auto work = m_dependencies.store.work(entry.key(), entry->chatID)) {
            const auto app = work->computer ? work->computer->app : std::nullopt;
            const ComputerPermission allowed { ComputerPermission::State::Allowed, app, work->progress.size() };
            m_dependencies.store.setComputerPermission(allowed, entry.key(), entry->chatID);
        }
        resume(entry.key(), true);
    }
}

void ComputerUseGate::release(const QUuid& messageID)
{
    const auto found = m_waiters.constFind(messageID);
    if (found == m_waiters.constEnd())
        return;
    const QUuid chatID = found->chatID;
    const auto work = m_dependencies.store.work(messageID, chatID);
    // Only a question still open is cleared; a yes or no already given stays on the record.
    if (work && work->computer && work->computer->state == ComputerPermission::State::Asking)
        m_dependencies.store.setComputerPermission(std::nullopt, messageID, chatID);
    resume(messageID, false);
}

} // namespace velkin
