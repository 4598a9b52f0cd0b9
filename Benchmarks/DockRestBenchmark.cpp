// What the agent dock costs while nothing happens: the dock's windows on a
// private X server (1600 x 1000, the software renderer), with no agent or two
// idle agents docked and the column folded into its pill, measured as the
// CPU time of this process per second of wall time over ten seconds
// (`cpu_percent`, per cent of one core).

#include "Core/Support/Calendar.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Core/Wozzles/WozzleChatFixture.h"
#include "Home/Dock/WozzleDockController.h"
#include "Home/Dock/WozzleDockState.h"
#include "Home/Dock/WozzleDockWindows.h"
#include "SharedUI/ViewModules.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/XServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

using namespace velkin;

namespace {

double dockRestProcessSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

void dockAtRest(benchmark::State& run)
{
    const int count = int(run.range(0));
    QList<Chat> agents;
    for (int i = 0; i < count; ++i)
        agents.append(fixture::agentChat({ fixture::runMessage(WozzleWork::State::Done, QStringLiteral("Done")) },
            fixture::profile(QStringLiteral("Agent %1").arg(i))));
    SystemClock clock;
    SystemSleeper sleeper;
    QQmlEngine views;
    WozzleDockWindows windows(views, clock);
    WozzleDockController dock({
        .panels = windows,
        .clock = clock,
        .sleeper = sleeper,
        .dockedAgents = [&] { return agents; },
        .isVisible = [] { return true; },
        .isLocked = [] { return false; },
        .visibleFrame = &WozzleDockWindows::mainVisibleFrame,
        .pointer = &WozzleDockWindows::pointer,
        .callOnPointerMotion = [&](std::function<void()> moved) { return windows.callOnPointerMotion(std::move(moved)); },
    });
    WozzleDockState state(dock.dock(), clock, Calendar::system());
    windows.attach(state);
    dock.install();
    if (count > 1)
        dock.dock().togglePill();
    // Let the faces land and the fold end first.
    QEventLoop settle;
    QTimer::singleShot(2000, &settle, &QEventLoop::quit);
    settle.exec();

    double cpu = 0;
    double wall = 0;
    for (auto _ : run) {
        QEventLoop loop;
        QTimer::singleShot(10'000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        QElapsedTimer elapsed;
        elapsed.start();
        const double before = dockRestProcessSeconds();
        loop.exec();
        cpu += dockRestProcessSeconds() - before;
        wall += double(elapsed.nsecsElapsed()) / 1e9;
    }
    run.counters["cpu_percent"] = 100 * cpu / wall;
    run.counters["folded"] = dock.dock().isCollapsed();
}

BENCHMARK(dockAtRest)->ArgName("agents")->Arg(0)->Arg(2)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<XServer> server;
    try {
        server = std::make_unique<XServer>(QSize(1600, 1000));
    } catch (const TestEnvironmentError& error) {
        std::fprintf(stderr, "Not measured: %s\n", error.what());
        return 0;
    }
    ScopedEnvironment environment;
    environment.set("DISPLAY", server->display().toLocal8Bit());
    environment.set("QT_QPA_PLATFORM", "xcb");
    environment.set("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
