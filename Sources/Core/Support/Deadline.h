#pragma once

#include "Core/Support/Race.h"
#include "Core/Support/Sleeper.h"

#include <QScopeGuard>

#include <chrono>
#include <optional>

namespace velkin::Deadline {

namespace detail {

template<typename X>
struct Optional {
    using Type = std::optional<X>;
};

template<typename X>
struct Optional<std::optional<X>> {
    using Type = std::optional<X>;
};

} // namespace detail

// What Deadline::first gives for an operation: its result as an optional
// (an operation that already yields an optional keeps it as it is).
template<typename Operation>
using Result = typename detail::Optional<velkin::detail::OperationResult<Operation>>::Type;

// Races the operation against a time limit and gives whichever ends first:
// the operation's result, or nothing when the time is up (at once for a limit
// of zero or less). An operation that yields nothing cannot be told from a
// time-out.
//
// After a time-out the operation keeps running to its end in its own frame,
// owning its captures, and its result is dropped; it must therefore not rely
// on its caller's frame (pass a callable, see AsyncOperation.h, and guard any
// object it uses). When the operation wins, the timer is woken and ends. An
// exception from the operation reaches the caller only when it comes first.
// The caller cannot shorten the wait: it resumes only through one of the two.
//
// `sleeper` is only used to start the wait; it need not outlive it.
template<typename Operation>
QCoro::Task<Result<Operation>> first(Sleeper& sleeper, std::chrono::milliseconds within, Operation operation)
{
    using Answer = Result<Operation>;
    CancelToken timerWake;
    const auto wakeTimer = qScopeGuard([timerWake] { timerWake.cancel(); });
    auto work = [operation = std::move(operation)]() mutable -> QCoro::Task<Answer> {
        co_return Answer(co_await velkin::detail::startOperation(operation));
    };
    auto timer = [&sleeper, within, timerWake]() -> QCoro::Task<Answer> {
        co_await sleeper.sleep(within, timerWake);
        co_return std::nullopt;
    };
    // Named first: see the compiler note in AsyncOperation.h.
    auto race = Race::first(std::move(work), std::move(timer));
    co_return co_await race;
}

} // namespace velkin::Deadline
