#pragma once

#include "Connectors/MCPError.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Deadline.h"
#include "Core/Support/Sleeper.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <type_traits>
#include <utility>

namespace velkin {

// Races an operation against a time limit: yields its value, or rethrows its
// failure when that comes first, or fails with MCPError::TimedOut when the
// limit passes first (at once for a limit of zero or less). `operation` is a
// callable taking a CancelToken and returning QCoro::Task<T>; on a time-out
// the token is cancelled, so that the operation stops its transfer and ends.
// Its late result is dropped.
template<typename Operation, typename T = typename std::invoke_result_t<Operation&, CancelToken>::value_type>
QCoro::Task<T> withTimeout(Sleeper& sleeper, std::chrono::milliseconds limit, Operation operation)
{
    // Boxed, so that an operation yielding an optional is not taken for a
    // time-out when it yields nothing.
    struct Won {
        T value;
    };
    CancelToken stop;
    // Named, not written inside the co_await: GCC 12 destroys a lambda
    // temporary of a co_await expression twice.
    auto boxed = [operation = std::move(operation), stop]() mutable -> QCoro::Task<Won> {
        // Awaited apart from the braces: GCC 12 mishandles a co_await
        // inside a braced initializer.
        T value = co_await operation(stop);
        co_return Won { std::move(value) };
    };
    auto won = co_await Deadline::first(sleeper, std::max(limit, std::chrono::milliseconds::zero()), std::move(boxed));
    if (!won) {
        stop.cancel();
        throw MCPError(MCPError::TimedOut {});
    }
    co_return std::move(won->value);
}

} // namespace velkin
