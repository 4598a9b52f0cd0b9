// What following the pointer costs: the overlay installed on a private X
// server (two 1280 x 800 screens, the software renderer), measured as the CPU
// time of this process per second of wall time while the pointer rests and
// while another process moves it without pause. `cpu_percent` is per cent of
// one core; `updates_per_second` counts the companion's position changes,
// which match the 60 Hz follow ticks when no update is dropped.

#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Desktop/MotionPreference.h"
#include "Overlay/OverlayController.h"
#include "Overlay/OverlayWindows.h"
#include "Overlay/QtOverlayDesktop.h"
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

#include <cstdlib>
#include <ctime>
#include <memory>

Q_IMPORT_QML_PLUGIN(Velkin_OverlayPlugin)

using namespace velkin;

namespace {

// Everything the measurements share: made once, before the first one.
struct Desktop {
    std::unique_ptr<XServer> server;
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
    double cpu = 0;
    double wall = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        QElapsedTimer elapsed;
        elapsed.start();
        const double before = processSeconds();
        loop.exec();
        cpu += processSeconds() - before;
        wall += double(elapsed.nsecsElapsed()) / 1e9;
    }
    QObject::disconnect(counter);
    state.counters["cpu_percent"] = 100 * cpu / wall;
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
    // Another process sweeps the pointer to and fro across both screens, a
    // step every 4 ms, so that every follow tick finds it somewhere new.
    QStringList sweep;
    for (int step = 0; step < 4000; ++step) {
        const int x = 100 + std::abs((step * 9) % 4600 - 2300);
        sweep << QStringLiteral("mousemove") << QString::number(x) << QStringLiteral("400") << QStringLiteral("sleep")
              << QStringLiteral("0.004");
    }
    TestProcess mover(QStringLiteral("xdotool"), sweep, desktop->server->environment());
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
