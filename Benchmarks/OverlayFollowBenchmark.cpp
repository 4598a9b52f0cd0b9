// What following the pointer costs: the overlay installed on a private X
// server (two 1280 x 800 screens, the software renderer) with a compositing
// manager (xcompmgr), as a user's desktop has one, measured while the
// pointer rests and while another process moves it 60 times a second, with
// the companion shown (`shown:1`, the user's choice to keep it beside the
// pointer) and hidden (`shown:0`, docked in the panel, where it still
// follows unseen). Per cent of one core, per second of wall time:
// `cpu_percent` of this process, `x_server_cpu_percent` of the X server and
// `compositor_cpu_percent` of the compositing manager, which draw what this
// process asks of them; `x_server_alone_cpu_percent` and
// `compositor_alone_cpu_percent` are theirs over the same moves before the
// overlay was installed (what the overlay adds is the difference).
// `wakeups_per_second` counts this process's context switches (all its
// threads), `updates_per_second` the companion's position changes.

#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Desktop/MotionPreference.h"
#include "Overlay/OverlayController.h"
#include "Overlay/OverlayWindows.h"
#include "Overlay/QtOverlayDesktop.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/PointerSweep.h"
#include "TestSupport/ProcessCpu.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/XServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include <sys/resource.h>

Q_IMPORT_QML_PLUGIN(Velkin_OverlayPlugin)

using namespace velkin;

namespace {

using namespace std::chrono_literals;

// Everything the measurements share: made once, before the first one.
struct Desktop {
    std::unique_ptr<XServer> server;
    std::unique_ptr<CompositingManager> compositor;
    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<PreferencesStore> store;
    std::unique_ptr<AppSettings> settings;
    std::unique_ptr<MotionPreference> motion;
    std::unique_ptr<QtOverlayDesktop> desktop;
    std::unique_ptr<QQmlEngine> views;
    std::unique_ptr<OverlayWindows> windows;
    SystemClock clock;
    SystemSleeper sleeper;
    std::unique_ptr<OverlayController> controller;
    // The server's and the compositor's CPU over the moves alone.
    double serverAlone = 0;
    double compositorAlone = 0;
};

Desktop* desktop = nullptr;

double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Across both screens, as a hand moves a mouse.
PointerSweep acrossBothScreens(const XServer& server, std::chrono::seconds length)
{
    return PointerSweep(server, 100, 2400, 400, length);
}

// Context switches of every thread of this process so far.
qint64 switches()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

void runFor(int seconds)
{
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void show(benchmark::State& state)
{
    const bool shown = state.range(0) != 0;
    desktop->settings->setDockCursor(!shown);
    desktop->controller->applySettings();
}

// Runs the event loop for `seconds` and reports what it cost.
void measure(benchmark::State& state, int seconds)
{
    int updates = 0;
    const auto counter = QObject::connect(&desktop->controller->state(), &BuddyState::positionChanged,
                                          [&] { ++updates; });
    const qint64 server = desktop->server->pid();
    const qint64 compositor = desktop->compositor->pid();
    double cpu = 0;
    double serverCpu = 0;
    double compositorCpu = 0;
    double wall = 0;
    qint64 wakeups = 0;
    for (auto _ : state) {
        QElapsedTimer elapsed;
        elapsed.start();
        const double before = processSeconds();
        const double serverBefore = ProcessCpu::seconds(server);
        const double compositorBefore = ProcessCpu::seconds(compositor);
        const qint64 switchesBefore = switches();
        runFor(seconds);
        wakeups += switches() - switchesBefore;
        cpu += processSeconds() - before;
        serverCpu += ProcessCpu::seconds(server) - serverBefore;
        compositorCpu += ProcessCpu::seconds(compositor) - compositorBefore;
        wall += double(elapsed.nsecsElapsed()) / 1e9;
    }
    QObject::disconnect(counter);
    state.counters["cpu_percent"] = 100 * cpu / wall;
    state.counters["x_server_cpu_percent"] = 100 * serverCpu / wall;
    state.counters["compositor_cpu_percent"] = 100 * compositorCpu / wall;
    state.counters["updates_per_second"] = updates / wall;
    state.counters["wakeups_per_second"] = double(wakeups) / wall;
}

void followingAtRest(benchmark::State& state)
{
    show(state);
    desktop->server->run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("640"),
                                                      QStringLiteral("400") });
    // Let the companion settle at its rest point first.
    runFor(1);
    measure(state, 5);
}

void followingAMovingPointer(benchmark::State& state)
{
    show(state);
    const PointerSweep moving = acrossBothScreens(*desktop->server, 20s);
    measure(state, 10);
    state.counters["x_server_alone_cpu_percent"] = desktop->serverAlone;
    state.counters["compositor_alone_cpu_percent"] = desktop->compositorAlone;
}

BENCHMARK(followingAtRest)->ArgName("shown")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(followingAMovingPointer)->ArgName("shown")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The X server's and the compositor's CPU in per cent of a core while the
// pointer sweeps for `seconds` with no overlay.
void measureMovesAlone(Desktop& shared, int seconds)
{
    const double server = ProcessCpu::seconds(shared.server->pid());
    const double compositor = ProcessCpu::seconds(shared.compositor->pid());
    QElapsedTimer elapsed;
    elapsed.start();
    const PointerSweep moving = acrossBothScreens(*shared.server, std::chrono::seconds(seconds + 2));
    runFor(seconds);
    const double wall = double(elapsed.nsecsElapsed()) / 1e9;
    shared.serverAlone = 100 * (ProcessCpu::seconds(shared.server->pid()) - server) / wall;
    shared.compositorAlone = 100 * (ProcessCpu::seconds(shared.compositor->pid()) - compositor) / wall;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Desktop shared;
    try {
        shared.server = std::make_unique<XServer>(QSize(2560, 800));
        shared.server->run(QStringLiteral("xrandr"), { QStringLiteral("--setmonitor"), QStringLiteral("one"),
                                                       QStringLiteral("1280/340x800/210+0+0"), QStringLiteral("screen") });
        shared.server->run(QStringLiteral("xrandr"), { QStringLiteral("--setmonitor"), QStringLiteral("two"),
                                                       QStringLiteral("1280/340x800/210+1280+0"), QStringLiteral("none") });
        shared.compositor = std::make_unique<CompositingManager>(*shared.server);
    } catch (const TestEnvironmentError& error) {
        std::fprintf(stderr, "Not measured: %s\n", error.what());
        return 0;
    }
    ScopedEnvironment environment;
    environment.set("DISPLAY", shared.server->display().toLocal8Bit());
    environment.set("QT_QPA_PLATFORM", "xcb");
    environment.set("QT_QUICK_BACKEND", "software");
    // As the program draws its frames.
    environment.set("QT_QPA_UPDATE_IDLE_TIME", "0");
    QGuiApplication application(argc, argv);
    measureMovesAlone(shared, 10);

    shared.folder = std::make_unique<QTemporaryDir>();
    shared.store = std::make_unique<PreferencesStore>(shared.folder->filePath(QStringLiteral("preferences.json")));
    shared.settings = std::make_unique<AppSettings>(*shared.store);
    shared.motion = std::make_unique<MotionPreference>();
    shared.desktop = std::make_unique<QtOverlayDesktop>(*shared.motion);
    shared.views = std::make_unique<QQmlEngine>();
    shared.windows = std::make_unique<OverlayWindows>(*shared.desktop, *shared.views, shared.clock);
    shared.controller = std::make_unique<OverlayController>(OverlayController::Dependencies {
        .settings = *shared.settings,
        .desktop = *shared.desktop,
        .clock = shared.clock,
        .sleeper = shared.sleeper,
        .makeWindow = [&](const OverlayDisplay& display, BuddyState& state) { return shared.windows->make(display, state); },
    });
    shared.controller->install();
    desktop = &shared;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shared.controller.reset();
    shared.windows.reset();
    return 0;
}
