// A child for the desktop tests of the settings window, run on a private X
// server: makes the settings model over preferences in a temporary folder
// and its window, prints "ready", then reads commands on standard input, one
// a line:
//   open <page>  shows the window on that page; answers "done"
//   state        answers "<page> <shown> <quick peek>", where shown and the
//                quick peek switch are 0 or 1
//   focus        answers the text of the control that has the keyboard in
//                the window, "none" when none has

#include "Core/Integrations/AppDirectory.h"
#include "Core/Integrations/ConnectorCatalog.h"
#include "Core/Settings/AppSettings.h"
#include "Core/Settings/PreferencesStore.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "SettingsPages/SettingsModel.h"
#include "SettingsPages/SettingsPagesWindow.h"
#include "SharedUI/ViewModules.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSocketNotifier>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

void say(const QString& line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    using namespace velkin;
    QGuiApplication app(argc, argv);
    QGuiApplication::setQuitOnLastWindowClosed(false);

    QTemporaryDir folder;
    PreferencesStore store(folder.filePath(QStringLiteral("preferences.json")));
    AppSettings settings(store);
    SystemClock clock;
    SystemSleeper sleeper;
    CatalogueAppNames names(AppDirectory::shared());
    SettingsModel model({ .settings = settings,
                            .clock = clock,
                            .sleeper = sleeper,
                            .appNames = names,
                            .userName = QStringLiteral("Robin Fernsby"),
                            .version = QStringLiteral("0.1.0"),
                            .build = 1,
                            .homeFolder = QDir::homePath() },
        SettingsEffects());
    QQmlEngine views;
    SettingsPagesWindow window(views, model, clock);
    model.setOnBack([&window] { window.close(); });

    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        std::string line;
        if (!std::getline(std::cin, line)) {
            QCoreApplication::quit();
            return;
        }
        const QStringList words = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 2 && words[0] == QStringLiteral("open")) {
            model.setPageName(words[1]);
            window.present();
            say(QStringLiteral("done"));
        } else if (words == QStringList { QStringLiteral("state") }) {
            say(QStringLiteral("%1 %2 %3").arg(model.pageName()).arg(int(window.isVisible())).arg(
                int(settings.quickPeekOnHover())));
        } else if (words == QStringList { QStringLiteral("focus") }) {
            const QQuickItem* focused = window.activeFocusItem();
            const QString text = focused && focused != window.contentItem() ? focused->property("text").toString() : QString();
            say(text.isEmpty() ? QStringLiteral("none") : text);
        } else {
            say(QStringLiteral("unknown"));
        }
    });
    say(QStringLiteral("ready"));
    return app.exec();
}
