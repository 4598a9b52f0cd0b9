#pragma once

// What the coroutine toolkit (Race, Deadline, SharedTask, detach) accepts as
// an operation, and how it keeps an operation's outcome.
//
// An operation is either a QCoro::Task<T> that is already running, or a
// callable that returns one. Prefer the callable for a lambda coroutine: the
// toolkit keeps the callable, and so its captures, alive in a frame of its
// own until the operation ends, while a lambda temporary called on the spot
// is destroyed at once and leaves the coroutine with dangling captures.
//
// Compiler note (GCC 12): inside a coroutine, a lambda with captures or a
// brace-initialised record created as a temporary within a co_await
// expression is destroyed twice (a double free of its QStrings and shared
// pointers). Build such an argument, or the whole call, in its own statement:
//
//     auto lookup = Deadline::first(*m_sleeper, 10s, [this, name] { return guide(name); });
//     auto found = co_await lookup;              // not: co_await Deadline::first(..., [..] {..})

#include <QCoro/QCoroTask>

#include <exception>
#include <type_traits>
#include <utility>
#include <variant>

namespace velkin::detail {

template<typename X>
struct IsTask : std::false_type { };

template<typename T>
struct IsTask<QCoro::Task<T>> : std::true_type { };

// The running task of an operation: the task itself, or the callable's call.
template<typename Operation>
auto startOperation(Operation& operation)
{
    if constexpr (IsTask<Operation>::value)
        return std::move(operation);
    else
        return operation();
}

template<typename Operation>
using OperationTask = decltype(startOperation(std::declval<Operation&>()));

template<typename Operation>
using OperationResult = typename OperationTask<Operation>::value_type;

// The end of an operation: its value (nothing for void) or its exception.
template<typename T>
class Outcome {
public:
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    bool isSet() const { return m_state.index() != 0; }
    bool isError() const { return m_state.index() == 2; }
    std::exception_ptr error() const { return isError() ? std::get<2>(m_state) : nullptr; }

    void setValue(Value value) { m_state.template emplace<1>(std::move(value)); }
    void setError(std::exception_ptr error) { m_state.template emplace<2>(std::move(error)); }

    // The value, moved out, or the exception, rethrown.
    T take()
    {
        if (isError())
            std::rethrow_exception(std::get<2>(m_state));
        if constexpr (!std::is_void_v<T>)
            return std::move(std::get<1>(m_state));
    }

    // A copy of the value, or the exception, rethrown.
    T get() const
    {
        if (isError())
            std::rethrow_exception(std::get<2>(m_state));
        if constexpr (!std::is_void_v<T>)
            return std::get<1>(m_state);
    }

private:
    std::variant<std::monostate, Value, std::exception_ptr> m_state;
};

// Runs the operation to its end in this frame, which owns the callable, and
// gives back its outcome; never throws.
template<typename Operation>
QCoro::Task<Outcome<OperationResult<Operation>>> captureOutcome(Operation operation)
{
    using T = OperationResult<Operation>;
    Outcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await startOperation(operation);
            outcome.setValue({});
        } else {
            outcome.setValue(co_await startOperation(operation));
        }
    } catch (...) {
        outcome.setError(std::current_exception());
    }
    co_return outcome;
}

} // namespace velkin::detail
