/*
 * Runs the render functions of all sets one after another in a single process, sharing one QML
 * engine and one output folder. Each set returns the paths it wrote, which are printed before the
 * next begins; an exception stops the run.
 */
#include "TessaryApp/SnapshotMode.h"

#include "Core/Support/ErrorText.h"
#include "Home/Chat/HomeSnapshots.h"
#include "Home/Dock/DockCardSnapshots.h"
#include "Home/Dock/WozzleDockSnapshots.h"
#include "Home/Notch/NotchPillSnapshots.h"
#include "Home/Notch/NoticeSnapshots.h"
#include "Onboarding/Intro/IntroSnapshots.h"
#include "Onboarding/Permissions/PermissionSnapshots.h"
#include "Onboarding/Tour/TourSnapshots.h"
#include "Overlay/OverlaySnapshots.h"
#include "SettingsPages/SettingsSnapshots.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace velkin {

namespace {

void printLine(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    // Output to a pipe is buffered, so without the flush a reader would see the paths late.
    std::fflush(stdout);
}

} // namespace

// The sets run in the documented order: intro, permission, tour, notch
// pill, home (its window with its suggestions, the agents' cards beside it
// and the notch's notices), agent dock, settings, overlay.
int SnapshotMode::run(int argc, char** argv, const QString& folder)
{
    // The platform is read when the application object is constructed, so this has to come before
    // it. The graphics API likewise has to be chosen before the first Quick window is set up.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    QQmlEngine views;
    const std::function<QStringList(QQmlEngine&, const QString&)> sets[]
        = { IntroSnapshots::render, PermissionSnapshots::render, TourSnapshots::render, NotchPillSnapshots::render,
              HomeSnapshots::render, DockCardSnapshots::render, NoticeSnapshots::render,
              WozzleDockSnapshots::render, SettingsSnapshots::render, OverlaySnapshots::render };
    try {
        for (const auto& render : sets) {
            // Paths come back only when a set is complete, so a set that throws partway prints
            // none of its own.
            for (const QString& path : render(views, folder))
                printLine(path);
        }
    } catch (const std::exception&) {
        printLine(QStringLiteral("Snapshots failed: %1").arg(errorText(std::current_exception())));
        return 1;
    }
    return 0;
}

} // namespace velkin
