#pragma once

#include "Core/Contracts/TurnRunning.h"

#include <QList>

#include <functional>
#include <memory>

namespace velkin {

// Runs nothing: each walkthrough answers `outcome` from run() (after the
// hook, when set) and `pausedSnapshot` from paused().
class FakeWalkthroughRunning final : public WalkthroughRunning {
public:
    FakeWalkthroughRunning(WalkthroughStart start, WalkthroughCallbacks callbacks)
        : start(std::move(start)), callbacks(std::move(callbacks))
    {
    }

    WalkthroughStart start;
    WalkthroughCallbacks callbacks;
    WalkthroughOutcome outcome;
    std::optional<PausedWalkthrough> pausedSnapshot;
    // Runs inside run() before it answers, as the walkthrough would.
    std::function<QCoro::Task<void>(FakeWalkthroughRunning&, CancelToken)> whileRunning;
    int runs = 0;

    QCoro::Task<WalkthroughOutcome> run(CancelToken cancel) override
    {
        ++runs;
        if (whileRunning) {
            auto running = whileRunning(*this, cancel);
            co_await running;
        }
        // A copy: co_return moves from a member it is given.
        co_return WalkthroughOutcome(outcome);
    }

    std::optional<PausedWalkthrough> paused(const QDateTime&, const std::optional<QUuid>&) const override
    {
        return pausedSnapshot;
    }
};

// Keeps every run and answers it with the result set for its kind. The
// hooks run inside a run before it answers, as the loop would: to speak
// through the callbacks, ask for an approval, or wait for the test.
class FakeTurnRunning final : public TurnRunning {
public:
    ActRunResult actResult;
    AppsRunResult appsResult;
    // Given to each walkthrough when it is made.
    WalkthroughOutcome walkthroughOutcome;
    std::optional<PausedWalkthrough> walkthroughPause;

    std::function<QCoro::Task<void>(const ActRun&)> whileActing;
    std::function<QCoro::Task<void>(const AppsRun&)> whileRunningApps;
    std::function<QCoro::Task<void>(FakeWalkthroughRunning&, CancelToken)> whileWalking;

    QList<ActRun> acts;
    QList<AppsRun> appsRuns;
    QList<std::shared_ptr<FakeWalkthroughRunning>> walkthroughs;

    QCoro::Task<ActRunResult> act(ActRun run) override
    {
        acts.append(run);
        if (whileActing) {
            auto acting = whileActing(run);
            co_await acting;
        }
        co_return ActRunResult(actResult);
    }

    QCoro::Task<AppsRunResult> runApps(AppsRun run) override
    {
        appsRuns.append(run);
        if (whileRunningApps) {
            auto running = whileRunningApps(run);
            co_await running;
        }
        co_return AppsRunResult(appsResult);
    }

    std::shared_ptr<WalkthroughRunning> walkthrough(WalkthroughStart start, WalkthroughCallbacks callbacks) override
    {
        auto runner = std::make_shared<FakeWalkthroughRunning>(std::move(start), std::move(callbacks));
        runner->outcome = walkthroughOutcome;
        runner->pausedSnapshot = walkthroughPause;
        runner->whileRunning = whileWalking;
        walkthroughs.append(runner);
        return runner;
    }
};

} // namespace velkin
