/*
 * Passes items from a producer to a suspended coroutine through state that outlives any one copy
 * of the queue.
 */
#include "Session/ReplyItemQueue.h"

#include <utility>

namespace velkin {

ReplyItemQueue::ReplyItemQueue()
    : m_state(std::make_shared<State>())
{
}

void ReplyItemQueue::push(ResponseItem item)
{
    m_state->items.push_back(std::move(item));
    wake();
}

void ReplyItemQueue::finish()
{
    m_state->isFinished = true;
    wake();
}

void ReplyItemQueue::wake()
{
    // The state outlives the resumed consumer, should it drop its copy.
    const auto state = m_state;
    // The handle is cleared before resuming, since the consumer may wait again inside resume() and
    // store a new one here.
    if (const auto waiter = std::exchange(state->waiter, {}))
        waiter.resume();
}

std::optional<ResponseItem> ReplyItemQueue::State::take()
{
    if (items.empty())
        return std::nullopt;
    ResponseItem item = std::move(items.front());
    items.pop_front();
    return item;
}

} // namespace velkin
