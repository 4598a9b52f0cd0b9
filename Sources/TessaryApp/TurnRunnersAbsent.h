#pragma once

#include "Core/Contracts/TurnRunning.h"

namespace velkin {

// Takes the place of the acting, connected-apps and walkthrough loops while
// the application has none. The composition root then offers the model
// neither acting nor connected apps, so only a walkthrough can be asked for;
// it ends at once as abandoned, saying why, and nothing is left to resume.
class TurnRunnersAbsent final : public TurnRunning {
public:
    static constexpr QStringView reason = u"no walkthrough runner in this build";

    QCoro::Task<ActRunResult> act(ActRun run) override;
    QCoro::Task<AppsRunResult> runApps(AppsRun run) override;
    std::shared_ptr<WalkthroughRunning> walkthrough(WalkthroughStart start, WalkthroughCallbacks callbacks) override;
};

} // namespace velkin
