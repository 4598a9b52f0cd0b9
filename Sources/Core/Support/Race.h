#pragma once

#include "Core/Support/AsyncOperation.h"

#include <coroutine>
#include <memory>
#include <mutex>

namespace velkin::Race {

namespace detail {

using velkin::detail::Outcome;

// The one-shot claim shared by the entrants of one race: the first outcome
// to arrive is kept and resumes the waiting caller; later ones are dropped.
template<typename T>
class RaceState {
public:
    // Whether this outcome won.
    bool finish(Outcome<T> outcome)
    {
        std::coroutine_handle<> waiter;
        {
            std::lock_guard lock(m_mutex);
            if (m_outcome.isSet())
                return false;
            m_outcome = std::move(outcome);
            waiter = std::exchange(m_waiter, {});
        }
        if (waiter)
            waiter.resume();
        return true;
    }

    // Whether the caller must wait (false when an entrant already won).
    bool wait(std::coroutine_handle<> waiter)
    {
        std::lock_guard lock(m_mutex);
        if (m_outcome.isSet())
            return false;
        m_waiter = waiter;
        return true;
    }

    T take() { return m_outcome.take(); }

private:
    std::mutex m_mutex;
    Outcome<T> m_outcome;
    std::coroutine_handle<> m_waiter;
};

template<typename T>
class RaceAwaiter {
public:
    explicit RaceAwaiter(std::shared_ptr<RaceState<T>> state) : m_state(std::move(state)) { }

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> waiter) { return m_state->wait(waiter); }
    T await_resume() { return m_state->take(); }

private:
    std::shared_ptr<RaceState<T>> m_state;
};

// One entrant: runs in a frame of its own that outlives the race when it
// loses, owning its operation (and the operation's captures) to the end.
template<typename T, typename Operation>
QCoro::Task<void> runEntrant(std::shared_ptr<RaceState<T>> state, Operation operation)
{
    state->finish(co_await velkin::detail::captureOutcome(std::move(operation)));
}

template<typename First, typename... Rest>
struct FirstResult {
    using Type = velkin::detail::OperationResult<First>;
};

template<typename... Operations>
using RaceResult = typename FirstResult<Operations...>::Type;

} // namespace detail

// Starts every operation at once, in the order given, and gives the caller
// the outcome (the value, or the exception) of whichever ends first. The
// others are not stopped: each keeps running to its end in its own frame and
// its late outcome is dropped. To stop a loser early, give it a CancelToken
// and cancel it once the race is decided (Deadline does so for its timer).
//
// Operations are tasks or, better, callables returning tasks (see
// AsyncOperation.h); all must yield the same type.
template<typename... Operations>
QCoro::Task<detail::RaceResult<Operations...>> first(Operations... operations)
{
    using T = detail::RaceResult<Operations...>;
    static_assert((std::is_same_v<T, velkin::detail::OperationResult<Operations>> && ...),
                  "every operation of a race yields the same type");
    auto state = std::make_shared<detail::RaceState<T>>();
    (detail::runEntrant(state, std::move(operations)), ...);
    co_return co_await detail::RaceAwaiter<T>(state);
}

} // namespace velkin::Race
