#pragma once

#include "Core/AppGuides/AppGuideMatcher.h"
#include "Core/Contracts/AppActionServer.h"
#include "Core/Contracts/ClickMonitoring.h"
#include "Core/Contracts/ComputerDriving.h"
#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Contracts/OverlayControlling.h"
#include "Core/Contracts/ScreenCapturing.h"
#include "Core/Contracts/TurnRunning.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Support/Sleeper.h"
#include "Session/ActRunner.h"
#include "Session/AppsRunner.h"
#include "Session/WalkthroughRunner.h"

#include <functional>
#include <memory>

namespace velkin {

struct TurnRunnersConfig {
    ActRunner::Config acting;
    AppsRunner::Config apps;
    WalkthroughRunner::Config walkthrough;
};

// The loops a voice turn starts beyond its reply: acting on screen, actions
// in connected apps and guided walkthroughs, each made for one run over the
// services given here. The composition root makes one and gives it to the
// turn coordinator. Main thread.
class TurnRunners final : public TurnRunning {
public:
    struct Dependencies {
        ComputerDriving& driver;
        OverlayControlling& overlay;
        ScreenCapturing& screenCapture;
        // Absent where clicks cannot be watched.
        ClickMonitoring* clickMonitor = nullptr;
        // Each makes a fresh provider with the settings of the moment.
        std::function<std::shared_ptr<LanguageModelProvider>()> makeLanguageModelProvider;
        AppActionServer& appActions;
        const AppNames& appNames;
        const AppGuideMatcher& appGuides;
        Sleeper& sleeper;
    };

    using Config = TurnRunnersConfig;

    explicit TurnRunners(Dependencies dependencies, Config config = {});

    QCoro::Task<ActRunResult> act(ActRun run) override;
    QCoro::Task<AppsRunResult> runApps(AppsRun run) override;
    std::shared_ptr<WalkthroughRunning> walkthrough(WalkthroughStart start, WalkthroughCallbacks callbacks) override;

private:
    Dependencies m_dependencies;
    Config m_config;
};

} // namespace velkin
