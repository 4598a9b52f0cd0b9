/*
 * Parks each request for permission on a one-shot answer, in a list kept per message. `ask`
 * suspends until `answer` or `release` resolves its one-shot. The card shows the front waiter's
 * question, so list and card have to change together.
 */
#include "Agents/AppActionGate.h"

namespace velkin {

QCoro::Task<bool> AppActionGate::ask(QUuid chatID, QUuid messageID, AppActionPermission request)
{
    ChatStore& store = m_dependencies.store;
    const auto work = store.work(messageID, chatID);
    if (!work || work->state != WozzleWork::State::Working)
        co_return false;

    // Read before the insert below, after which the message would always be found and no question
    // shown.
    const bool isFirst = !m_lines.contains(messageID);
    OneShot<bool> answer;
    auto line = m_lines.find(messageID);
    if (line == m_lines.end())
        line = m_lines.insert(messageID, Line { chatID, {} });
    line->waiters.append(Waiter { request, answer });
    // Only the first of a run's line stands on its card; the others are put
    // there when their turn comes.
    if (isFirst) {
        store.askAppAction(request, messageID, chatID);
        m_dependencies.onEvent(WozzleEvent::needsYou(chatID));
    }
    const bool allowed = co_await answer;
    co_return allowed;
}

void AppActionGate::answer(const QUuid& chatID, bool allow)
{
    ChatStore& store = m_dependencies.store;
    const auto chat = store.chat(chatID);
    if (!chat)
        return;
    // Newest first: if two messages are asking, the later one gets the answer.
    for (auto message = chat->messages.crbegin(); message != chat->messages.crend(); ++message) {
        if (!message->work || !message->work->isAskingForApp())
            continue;
        const QUuid messageID = message->id;
        const auto line = m_lines.find(messageID);
        if (line == m_lines.end() || line->waiters.isEmpty())
            return;
        store.answerAppAction(allow, messageID, chatID);
        Waiter answered = line->waiters.takeFirst();
        if (line->waiters.isEmpty()) {
            m_lines.erase(line);
        } else {
            store.askAppAction(line->waiters.first().request, messageID, chatID);
            m_dependencies.onEvent(WozzleEvent::needsYou(chatID));
        }
        // Resolved last, with line and card already up to date, in case the resumed run comes
        // straight back with another question.
        answered.answer.resolve(allow);
        return;
    }
}

void AppActionGate::release(const QUuid& messageID)
{
    const auto line = m_lines.find(messageID);
    if (line == m_lines.end())
        return;
    // Taken out of the hash first, so that a resumed run cannot change the list being walked.
    const Line released = *line;
    m_lines.erase(line);
    m_dependencies.store.dropAppAction(messageID, released.chatID);
    for (Waiter waiter : released.waiters)
        waiter.answer.resolve(false);
}

} // namespace velkin
