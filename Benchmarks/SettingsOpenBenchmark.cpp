// What opening the settings costs: the settings window, drawn by the
// software renderer offscreen, opened on the General and on the
// Integrations page, from the call to its first drawn frame (Google
// Benchmark's time per iteration). `made:1` makes the window anew for each
// opening, as the program does now that a closed window is let go; `made:0`
// shows again a window that was shown and hidden before, as the program did
// while it kept the window.

#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/ConnectorCatalog.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "SettingsPages/SettingsModel.h"
#include "SettingsPages/SettingsPagesWindow.h"
#include "SharedUI/ViewModules.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace velkin;

namespace {

void openingTheSettings(benchmark::State& run)
{
    const bool made = run.range(0) != 0;
    const SettingsPage page = run.range(1) != 0 ? SettingsPage::Integrations : SettingsPage::General;
    SystemClock clock;
    SystemSleeper sleeper;
    QQmlEngine engine;
    QTemporaryDir folder;
    PreferencesStore store(folder.filePath(QStringLiteral("preferences.json")));
    AppSettings settings(store);
    const CatalogueAppNames appNames(AppDirectory::shared());
    SettingsModel model(
        SettingsModel::Dependencies {
            .settings = settings,
            .clock = clock,
            .sleeper = sleeper,
            .appNames = appNames,
            .userName = QStringLiteral("Ada Lovelace"),
            .version = QStringLiteral("1.4"),
            .build = 40,
            .homeFolder = folder.path(),
            .screenRecordingsUnavailable = std::nullopt,
            .dockUnavailable = std::nullopt,
        },
        SettingsEffects());
    model.setPage(page);
    std::unique_ptr<SettingsPagesWindow> window;
    const auto hide = [&] {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    if (!made) {
        window = std::make_unique<SettingsPagesWindow>(engine, model, clock);
        window->present();
        window->grabWindow();
        hide();
    }
    for (auto _ : run) {
        if (made)
            window = std::make_unique<SettingsPagesWindow>(engine, model, clock);
        window->present();
        window->grabWindow();

        run.PauseTiming();
        hide();
        if (made) {
            window.reset();
            engine.collectGarbage();
            engine.trimComponentCache();
        }
        run.ResumeTiming();
    }
}

BENCHMARK(openingTheSettings)
    ->ArgNames({ "made", "integrations" })
    ->Args({ 1, 0 })
    ->Args({ 0, 0 })
    ->Args({ 1, 1 })
    ->Args({ 0, 1 })
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
