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
#include "Home/Notch/QtStatusTray.h"
#include "Home/Notch/StatusItemController.h"
#include "NotchHost.h"
#include "SharedUI/ViewModules.h"
#include "TestSupport/HostCommands.h"

#include <QApplication>
#include <QQmlEngine>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    using namespace velkin;
    QApplication app(argc, argv);

    SystemClock clock;
    SystemSleeper sleeper;
    QQmlEngine views;
    NotchHost notch(clock, sleeper, views);
    NotchWindowManager& manager = notch.manager;
    StatusItemController statusItem({
        .tray = std::make_unique<QtStatusTray>(),
        .onOpenHome = [&] { manager.toggle(std::nullopt); },
        .isIntroRunning = [] { return false; },
        .quit = [] { QCoreApplication::quit(); },
    });
    statusItem.install();

    using HostCommands::say;
    HostCommands::read(&app, [&](const QStringList& words) {
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (words.size() == 2 && words[0] == QStringLiteral("hide")) {
            auto hidden = std::make_shared<OwnWindowsHidden>();
            QTimer::singleShot(words[1].toInt(), &app, [hidden]() mutable {
                hidden.reset();
                say(QStringLiteral("done"));
            });
            return;
        }
        if (words.size() == 2 && words[0] == QStringLiteral("expand") && words[1].toInt() < screens.size())
            manager.expand(DisplayIdentifier::fromName(screens[words[1].toInt()]->name()));
        else if (words == QStringList { QStringLiteral("collapse") })
            manager.collapse();
        else
            std::fprintf(stderr, "unknown command: %s\n", qPrintable(words.join(u' ')));
        say(QStringLiteral("done"));
    });
    QTimer::singleShot(0, [] { say(QStringLiteral("ready")); });
    return app.exec();
}
