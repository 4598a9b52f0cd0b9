/*
 * Builds a new runner for each request from the shared services and the matching part of the
 * config. Services are held by reference, so they must outlive every run.
 */
#include "Session/TurnRunners.h"

namespace velkin {

TurnRunners::TurnRunners(Dependencies dependencies, Config config)
    : m_dependencies(std::move(dependencies))
    , m_config(config)
{
}

// The runner lives in this frame for the whole run; it reaches only the
// services, never this object, once started.
QCoro::Task<ActRunResult> TurnRunners::act(ActRun run)
{
    ActRunner runner(std::move(run),
        ActRunner::Dependencies { m_dependencies.driver, m_dependencies.overlay,
            m_dependencies.makeLanguageModelProvider, m_dependencies.appGuides, m_dependencies.sleeper },
        m_config.acting);
    // Awaited in this frame: handing out the inner task instead would destroy the runner while its
    // run still needed it.
    auto running = runner.run();
    co_return co_await running;
}

QCoro::Task<AppsRunResult> TurnRunners::runApps(AppsRun run)
{
    AppsRunner runner(std::move(run),
        AppsRunner::Dependencies { m_dependencies.appActions, m_dependencies.appNames,
            m_dependencies.makeLanguageModelProvider, m_dependencies.sleeper },
        m_config.apps);
    auto running = runner.run();
    co_return co_await running;
}

// Only builds the runner: the caller starts it with run() and can ask the same object for paused()
// meanwhile, hence the shared ownership.
std::shared_ptr<WalkthroughRunning> TurnRunners::walkthrough(WalkthroughStart start, WalkthroughCallbacks callbacks)
{
    return std::make_shared<WalkthroughRunner>(std::move(start), std::move(callbacks),
        WalkthroughRunner::Dependencies { m_dependencies.overlay, m_dependencies.screenCapture,
            m_dependencies.clickMonitor, m_dependencies.makeLanguageModelProvider, m_dependencies.sleeper },
        m_config.walkthrough);
}

} // namespace velkin
