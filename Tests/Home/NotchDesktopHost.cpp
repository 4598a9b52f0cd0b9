// A child for the desktop tests of the notch windows, run on a private X
// server: installs the notch windows over a model and the status item, prints
// "ready", then reads commands on standard input, one a line, and answers
// each with "done" once it is carried out:
//   expand <n>   opens home on the n-th screen (from 0, in Qt's order)
//   collapse     closes home (at once: the host asks for less motion)
//   hide <ms>    hides the application's windows for a screenshot that
//                takes <ms> milliseconds

#include "Core/Coordinates/DisplayIdentifier.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Desktop/OwnWindowsHidden.h"
#include "Home/NotchState.h"
#include "Home/NotchWindowManager.h"
#include "Home/NotchWindows.h"
#include "Home/QtNotchDesktop.h"
#include "Home/QtStatusTray.h"
#include "Home/StatusItemController.h"
#include "SharedUI/ViewModules.h"

#include <QApplication>
#include <QQmlEngine>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>


namespace {

void say(const char* line)
{
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace velkin;
    QApplication app(argc, argv);

    SystemClock clock;
    SystemSleeper sleeper;
    NotchState model({ clock, sleeper, [] { } });
    QtNotchDesktop desktop;
    QQmlEngine views;
    NotchWindows windows(desktop, model, views, clock);
    NotchWindowManager manager({
        .model = model,
        .desktop = desktop,
        .makePanel = [&](const NotchPanelSetup& setup) { return windows.make(setup); },
        .clock = clock,
        .sleeper = sleeper,
        .reducesMotion = [] { return true; },
        .isQuickPeekOn = [] { return true; },
    });
    manager.install();
    StatusItemController statusItem({
        .tray = std::make_unique<QtStatusTray>(),
        .onOpenHome = [&] { manager.toggle(std::nullopt); },
        .isIntroRunning = [] { return false; },
        .quit = [] { QCoreApplication::quit(); },
    });
    statusItem.install();

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::quit();
            return;
        }
        const QStringList words = QString::fromStdString(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (words.size() == 2 && words[0] == QStringLiteral("hide")) {
            auto hidden = std::make_shared<OwnWindowsHidden>();
            QTimer::singleShot(words[1].toInt(), &app, [hidden]() mutable {
                hidden.reset();
                say("done");
            });
            return;
        }
        if (words.size() == 2 && words[0] == QStringLiteral("expand") && words[1].toInt() < screens.size())
            manager.expand(DisplayIdentifier::fromName(screens[words[1].toInt()]->name()));
        else if (words == QStringList { QStringLiteral("collapse") })
            manager.collapse();
        else
            std::fprintf(stderr, "unknown command: %s\n", line.c_str());
        say("done");
    });
    QTimer::singleShot(0, [] { say("ready"); });
    return app.exec();
}
