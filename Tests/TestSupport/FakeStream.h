#pragma once

#include <QCoro/QCoroAsyncGenerator>

#include <coroutine>
#include <deque>
#include <exception>
#include <memory>

namespace velkin {

// A stream that a test feeds by hand, behind the asynchronous streams of the
// contracts. `reader()` gives the stream to the code under test; `push`
// hands it one element (the reader runs on it before `push` returns),
// `finish` ends it, `fail` ends it with an error. Elements pushed before the
// reader starts wait in order.
//
// A reader dropped while it waits is forgotten, so later pushes only queue.
template<typename T>
class FakeStream {
public:
    FakeStream() : m_state(std::make_shared<State>()) { }

    QCoro::AsyncGenerator<T> reader()
    {
        ++m_state->readers;
        return read(m_state);
    }

    void push(T element)
    {
        m_state->queue.push_back(std::move(element));
        wake();
    }

    void finish()
    {
        m_state->finished = true;
        wake();
    }

    void fail(std::exception_ptr error)
    {
        m_state->error = std::move(error);
        finish();
    }

    // How many times the stream was asked for a reader.
    int readers() const { return m_state->readers; }
    // Whether a reader waits for the next element now.
    bool isWaiting() const { return bool(m_state->waiter); }

private:
    struct State {
        std::deque<T> queue;
        bool finished = false;
        std::exception_ptr error;
        std::coroutine_handle<> waiter;
        int readers = 0;
    };

    struct NextElement {
        std::shared_ptr<State> state;
        std::coroutine_handle<> handle = nullptr;

        bool await_ready() const noexcept { return !state->queue.empty() || state->finished; }
        void await_suspend(std::coroutine_handle<> reader) noexcept
        {
            handle = reader;
            state->waiter = reader;
        }
        void await_resume() noexcept { }
        // Also runs when the reader is dropped while it waits.
        ~NextElement()
        {
            if (handle && state->waiter == handle)
                state->waiter = nullptr;
        }
    };

    static QCoro::AsyncGenerator<T> read(std::shared_ptr<State> state)
    {
        while (true) {
            // Its own statement: GCC 12 destroys a braced temporary of a
            // co_await expression twice.
            NextElement next { state };
            co_await next;
            if (!state->queue.empty()) {
                T element = std::move(state->queue.front());
                state->queue.pop_front();
                co_yield std::move(element);
            } else {
                if (state->error)
                    std::rethrow_exception(state->error);
                co_return;
            }
        }
    }

    void wake()
    {
        if (auto waiter = m_state->waiter) {
            m_state->waiter = nullptr;
            waiter.resume();
        }
    }

    std::shared_ptr<State> m_state;
};

} // namespace velkin
