#pragma once

#include "Core/Contracts/RunnerCallbacks.h"
#include "Core/Support/CancelToken.h"
#include "Session/Gates.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScriptedLanguageModel.h"
#include "TestSupport/StartedTask.h"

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
};

// Runs the event loop until the task has ended; fails the test otherwise.
template<typename T>
T finished(const StartedTask<T>& task)
{
    if (!runUntil([&task] { return task.isDone(); }))
        throw RunAsyncTimeout();
    return task.result();
}

} // namespace velkin::testing
