/*
 * Answers requests for a turn's work without doing any: acting and app runs complete as stuck, and
 * a walkthrough is a fresh object whose run ends as abandoned with the class's reason text. No
 * coroutine here waits for anything, and the arguments, the cancel token included, are ignored.
 */
#include "TessaryApp/TurnRunnersAbsent.h"

namespace velkin {

namespace {

class AbandonedWalkthrough final : public WalkthroughRunning {
public:
    QCoro::Task<WalkthroughOutcome> run(CancelToken) override
    {
        co_return WalkthroughOutcome { WalkthroughOutcome::Kind::Abandoned, TurnRunnersAbsent::reason.toString() };
    }

    std::optional<PausedWalkthrough> paused(const QDateTime&, const std::optional<QUuid>&) const override
    {
        return std::nullopt;
    }
};

} // namespace

QCoro::Task<ActRunResult> TurnRunnersAbsent::act(ActRun)
{
    co_return ActRunResult { ActRunResult::Outcome::Stuck };
}

QCoro::Task<AppsRunResult> TurnRunnersAbsent::runApps(AppsRun)
{
    co_return AppsRunResult { AppsRunResult::Outcome::Stuck };
}

std::shared_ptr<WalkthroughRunning> TurnRunnersAbsent::walkthrough(WalkthroughStart, WalkthroughCallbacks)
{
    return std::make_shared<AbandonedWalkthrough>();
}

} // namespace velkin
