#pragma once

#include "Core/Conversation/ResponseStream.h"

#include <coroutine>
#include <deque>
#include <memory>
#include <optional>

namespace velkin {

// The reply's sentences and drawings on their way from the streaming loop to
// the speech task. Unbounded, so that the model stream never waits for
// speech. One producer and one consumer, both on the main thread; copies
// share the one queue. The consumer is resumed inside push() and finish().
class ReplyItemQueue {
public:
    ReplyItemQueue();

    void push(ResponseItem item);
    // The consumer still takes every item pushed before, then sees the end.
    void finish();

    // The next item, or nothing once the queue is finished and empty. One
    // waiter at a time.
    auto next() const
    {
        class Awaiter {
        public:
            explicit Awaiter(std::shared_ptr<State> state) : m_state(std::move(state)) { }
            bool await_ready() const noexcept { return !m_state->items.empty() || m_state->isFinished; }
            void await_suspend(std::coroutine_handle<> waiter) noexcept { m_state->waiter = waiter; }
            std::optional<ResponseItem> await_resume() { return m_state->take(); }

        private:
            std::shared_ptr<State> m_state;
        };
        return Awaiter(m_state);
    }

private:
    struct State {
        std::deque<ResponseItem> items;
        bool isFinished = false;
        std::coroutine_handle<> waiter;

        std::optional<ResponseItem> take();
    };

    void wake();

    std::shared_ptr<State> m_state;
};

} // namespace velkin
