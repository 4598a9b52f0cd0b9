#include "TessaryApp/SnapshotMode.h"

#include "Core/Support/ErrorText.h"
#include "Overlay/OverlaySnapshots.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QStringList>

#include <cstdio>
#include <functional>

namespace velkin {

namespace {

void printLine(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

} // namespace

// The intro, permission, tour, notch, home, dock and settings sets come
// before the overlay's, as their views are added.
int SnapshotMode::run(int argc, char** argv, const QString& folder)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    const std::function<QStringList(const QString&)> sets[] = { OverlaySnapshots::render };
    try {
        for (const auto& render : sets) {
            for (const QString& path : render(folder))
                printLine(path);
        }
    } catch (const std::exception&) {
        printLine(QStringLiteral("Snapshots failed: %1").arg(errorText(std::current_exception())));
        return 1;
    }
    return 0;
}

} // namespace velkin
