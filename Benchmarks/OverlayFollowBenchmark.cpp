// What following the pointer costs: the overlay installed on a private X
// server (two 1280 x 800 screens, the software renderer) with a compositing
// manager (xcompmgr), as a user's desktop has one, measured while the
// pointer rests and while another process moves it 60 times a second. Per
// cent of one core, per second of wall time: `cpu_percent` of this process,
// `x_server_cpu_percent` of the X server and `compositor_cpu_percent` of the
// compositing manager, which draw what this process asks of them (the
// moves alone cost the server a part: compare the rest). `updates_per_second`
// counts the companion's position changes.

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
};

Desktop* desktop = nullptr;

double processSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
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
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        QElapsedTimer elapsed;
        elapsed.start();
        const double before = processSeconds();
        const double serverBefore = ProcessCpu::seconds(server);
        const double compositorBefore = ProcessCpu::seconds(compositor);
        loop.exec();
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
}

void followingAtRest(benchmark::State& state)
{
    desktop->server->run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QStringLiteral("640"),
                                                      QStringLiteral("400") });
    // Let the companion settle at its rest point first.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    measure(state, 5);
}

void followingAMovingPointer(benchmark::State& state)
{
    // Across both screens, as a hand moves a mouse.
    PointerSweep sweep(*desktop->server, 100, 2400, 400, 20s);
    measure(state, 5);
}

BENCHMARK(followingAtRest)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(followingAMovingPointer)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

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
    QGuiApplication application(argc, argv);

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
