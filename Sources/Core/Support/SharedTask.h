#pragma once

#include "Core/Support/AsyncOperation.h"

#include <coroutine>
#include <memory>
#include <mutex>
#include <vector>

namespace velkin {

namespace detail {

template<typename T>
class SharedTaskState {
public:
    void finish(Outcome<T> outcome)
    {
        std::vector<std::coroutine_handle<>> waiters;
        {
            std::lock_guard lock(m_mutex);
            m_outcome = std::move(outcome);
            waiters.swap(m_waiters);
        }
        for (const auto waiter : waiters)
            waiter.resume();
    }

    bool isFinished() const
    {
        std::lock_guard lock(m_mutex);
        return m_outcome.isSet();
    }

    // Whether the caller must wait (false once the operation has ended).
    bool wait(std::coroutine_handle<> waiter)
    {
        std::lock_guard lock(m_mutex);
        if (m_outcome.isSet())
            return false;
        m_waiters.push_back(waiter);
        return true;
    }

    // Set once and never changed after, so reading needs no lock.
    T result() const { return m_outcome.get(); }

private:
    mutable std::mutex m_mutex;
    Outcome<T> m_outcome;
    std::vector<std::coroutine_handle<>> m_waiters;
};

template<typename T, typename Operation>
QCoro::Task<void> runShared(std::shared_ptr<SharedTaskState<T>> state, Operation operation)
{
    state->finish(co_await captureOutcome(std::move(operation)));
}

} // namespace detail

// One running operation that any number of coroutines can await, before or
// after it ends; each gets its own copy of the result, or the exception
// rethrown. (A QCoro::Task has a single consumer: a second awaiter gets a
// moved-from value.) Copies share the one operation.
template<typename T = void>
class SharedTask {
public:
    // No operation; awaiting it is a programming error.
    SharedTask() = default;

    explicit SharedTask(QCoro::Task<T> task) { run(std::move(task)); }

    // Starts a callable returning QCoro::Task<T>; the callable (and so its
    // captures) lives until the operation ends.
    template<typename Operation>
    static SharedTask start(Operation operation)
    {
        SharedTask shared;
        shared.run(std::move(operation));
        return shared;
    }

    bool isValid() const { return m_state != nullptr; }
    bool isFinished() const { return m_state && m_state->isFinished(); }

    auto operator co_await() const
    {
        class Awaiter {
        public:
            explicit Awaiter(std::shared_ptr<detail::SharedTaskState<T>> state) : m_state(std::move(state)) { }
            bool await_ready() const { return m_state->isFinished(); }
            bool await_suspend(std::coroutine_handle<> waiter) { return m_state->wait(waiter); }
            T await_resume() const { return m_state->result(); }

        private:
            std::shared_ptr<detail::SharedTaskState<T>> m_state;
        };
        Q_ASSERT(m_state);
        return Awaiter(m_state);
    }

private:
    template<typename Operation>
    void run(Operation operation)
    {
        static_assert(std::is_same_v<detail::OperationResult<Operation>, T>, "the operation yields the shared type");
        m_state = std::make_shared<detail::SharedTaskState<T>>();
        detail::runShared(m_state, std::move(operation));
    }

    std::shared_ptr<detail::SharedTaskState<T>> m_state;
};

} // namespace velkin
