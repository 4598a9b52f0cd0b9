#pragma once

#include "Core/Contracts/RunnerCallbacks.h"
#include "Core/Contracts/WalkthroughRunning.h"
#include "Core/Support/CancelToken.h"
#include "Session/Gates.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScriptedLanguageModel.h"
#include "TestSupport/StartedTask.h"

#include <QCoreApplication>
#include <QStringList>

#include <chrono>
#include <optional>

namespace velkin::testing {

// What the runner tests share: a scripted model, the callbacks of a turn
// that note what was said and shown, and the turn's cancel token.
struct RunnerBench {
    ScriptedLanguageModel model;
    // Lines as they are handed over; a closed gate holds each there.
    QStringList said;
    Gate saying;
    QStringList shownActing;
    int speechWaits = 0;
    // The walkthrough steps shown, by number.
    QList<int> stepsShown;
    CancelToken cancel;

    RunnerCallbacks callbacks()
    {
        return {
            [this](QString line) -> QCoro::Task<void> {
                said.append(line);
                co_await saying.pass();
            },
            [this]() -> QCoro::Task<void> {
                ++speechWaits;
                co_return;
            },
            [this](QString app) { shownActing.append(app); },
        };
    }

    WalkthroughCallbacks walkthroughCallbacks()
    {
        return {
            [this](QString line) -> QCoro::Task<void> {
                said.append(line);
                co_await saying.pass();
            },
            [this](int step) { stepsShown.append(step); },
        };
    }
};

// Runs the event loop until the task has ended; fails the test otherwise.
template<typename T>
T finished(const StartedTask<T>& task)
{
    if (!runUntil([&task] { return task.isDone(); }))
        throw RunAsyncTimeout();
    return task.result();
}

// Lets virtual time run, a tenth of a second at a time, until the task has
// ended; fails the test when it runs past `limit`.
template<typename T>
T flowed(const StartedTask<T>& task, FakeClock& clock, std::chrono::milliseconds limit = std::chrono::minutes(5))
{
    const auto end = clock.elapsed() + limit;
    while (true) {
        QCoreApplication::processEvents();
        if (task.isDone())
            return task.result();
        if (clock.elapsed() >= end) {
            ADD_FAILURE() << "the task was still running after " << limit.count() << " ms of virtual time";
            throw RunAsyncTimeout();
        }
        clock.advance(std::chrono::milliseconds(100));
    }
}

} // namespace velkin::testing
