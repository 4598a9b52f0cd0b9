#pragma once

#include "Core/Contracts/ActRun.h"
#include "Core/Contracts/AppsRun.h"
#include "Core/Contracts/WalkthroughRunning.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace velkin {

// The loops that carry out what a voice reply asks for beyond words: acting
// on screen, actions in connected apps and guided walkthroughs. They bring
// their own services and limits; a run gets what belongs to its turn. Runs
// report how they went through their results and never throw. Main thread.
class TurnRunning {
public:
    virtual ~TurnRunning() = default;

    virtual QCoro::Task<ActRunResult> act(ActRun run) = 0;

    virtual QCoro::Task<AppsRunResult> runApps(AppsRun run) = 0;

    // A walkthrough ready to run.
    virtual std::shared_ptr<WalkthroughRunning> walkthrough(WalkthroughStart start, WalkthroughCallbacks callbacks) = 0;
};

} // namespace velkin
