/*
 * Finds the settings window by looking at the program behind each window's process. The windows
 * come from the X server, the program name from /proc, and the matches go to SettingsWindow::pick,
 * which makes the choice.
 */
#include "Onboarding/Permissions/SettingsWindowWatcher.h"

#include "Desktop/DesktopScreens.h"
#include "Desktop/EwmhWindows.h"
#include "Desktop/X11Unavailable.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace velkin {

namespace {

// The programs of the settings applications whose panes the set-up opens.
bool isSettingsProgram(const QString& program)
{
    static const QStringList programs { QStringLiteral("gnome-control-center"), QStringLiteral("systemsettings"),
        QStringLiteral("systemsettings5") };
    // Only the file name counts, so the folder the program was started from does not matter.
    return programs.contains(QFileInfo(program).fileName());
}

} // namespace

bool SettingsWindowWatcher::isSettingsProcess(qint32 pid)
{
    QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (pid <= 0 || !commandLine.open(QIODevice::ReadOnly))
        return false;
    const QByteArray arguments = commandLine.read(4096);
    // The arguments are separated by zero bytes, and the first is the program:
    // "/usr/bin/systemsettings" matches by its last part. An empty command line gives an empty
    // name, which matches nothing.
    return isSettingsProgram(QString::fromLocal8Bit(arguments.left(arguments.indexOf('\0'))));
}

std::optional<SettingsWindow> SettingsWindowWatcher::current()
{
    QList<EwmhWindows::Window> windows;
    try {
        windows = EwmhWindows(X11Connection::ofApplication()).windows();
    } catch (const X11Unavailable&) {
        return std::nullopt;
    }
    const QPointF origin = DesktopScreens::primaryFrame().topLeft();
    // Remembers the answer for each process, so one with several windows has its command line read
    // once per call.
    QHash<qint32, bool> isSettings;
    QList<SettingsWindow::Candidate> candidates;
    for (const EwmhWindows::Window& window : windows) {
        auto known = isSettings.find(window.pid);
        if (known == isSettings.end())
            known = isSettings.insert(window.pid, isSettingsProcess(window.pid));
        // Frames are made relative to the primary screen's corner, the shift that
        // SettingsWindowMover adds back.
        if (*known)
            candidates.append({ window.id, 0, window.frame.translated(-origin) });
    }
    return SettingsWindow::pick(candidates);
}

} // namespace velkin
