#pragma once

#include "Core/Support/AsyncOperation.h"
#include "TestSupport/TestTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

namespace velkin {

// Creates the QCoreApplication that event loops and timers need, once per
// test program, unless the program made its own application object.
void ensureCoreApplication();

// Thrown, after the test is marked failed, when runAsync's watchdog ends the
// wait; GoogleTest reports it and moves on to the next test.
class RunAsyncTimeout : public std::runtime_error {
public:
    RunAsyncTimeout() : std::runtime_error("runAsync: the task did not finish before the watchdog") { }
};

namespace detail {

struct RunAsyncState {
    bool finished = false;
    std::function<void()> quit;
};

// Runs the event loop until the state is finished or the watchdog ends it;
// whether it finished.
bool runEventLoop(RunAsyncState& state, std::chrono::milliseconds watchdog);

template<typename T>
QCoro::Task<void> watchTask(QCoro::Task<T> task, std::shared_ptr<RunAsyncState> state,
                            std::shared_ptr<Outcome<T>> outcome)
{
    *outcome = co_await captureOutcome(std::move(task));
    state->finished = true;
    if (state->quit)
        state->quit();
}

} // namespace detail

// Runs the event loop until the task ends and gives its result (or rethrows
// its exception). When the watchdog (scaled for this machine, see TestTime)
// fires first, the test fails with a message instead of hanging, and
// RunAsyncTimeout ends the test body.
template<typename T>
T runAsync(QCoro::Task<T> task, std::chrono::milliseconds watchdog = std::chrono::seconds(5))
{
    ensureCoreApplication();
    auto state = std::make_shared<detail::RunAsyncState>();
    auto outcome = std::make_shared<detail::Outcome<T>>();
    detail::watchTask(std::move(task), state, outcome);
    const std::chrono::milliseconds limit = TestTime::scaled(watchdog);
    if (!detail::runEventLoop(*state, limit)) {
        ADD_FAILURE() << "runAsync: the task was still running after " << limit.count() << " ms";
        throw RunAsyncTimeout();
    }
    return outcome->take();
}

// Runs `task` like runAsync and returns the `Error` it throws. A task that
// ends without throwing one fails the test, and the exception thrown then
// ends the test body.
template<typename Error, typename T>
Error runAsyncError(QCoro::Task<T> task, std::chrono::milliseconds watchdog = std::chrono::seconds(5))
{
    try {
        runAsync(std::move(task), watchdog);
    } catch (const Error& error) {
        return error;
    }
    ADD_FAILURE() << "runAsyncError: the task ended without the expected error";
    throw std::runtime_error("runAsyncError: no error");
}

// Runs the event loop until `condition` holds; fails the test and returns
// false when the watchdog, scaled for this machine, fires first.
bool runUntil(const std::function<bool()>& condition,
              std::chrono::milliseconds watchdog = std::chrono::seconds(5));

} // namespace velkin
