#include "Core/Computer/ComputerNotes.h"

namespace velkin::ComputerNotes {

QString minimised()
{
    return QStringLiteral("The window is minimised, so there's no screenshot.");
}

QString noScreenRecording()
{
    return QStringLiteral("No screenshot: Velkin needs Screen Recording.");
}

QString noCapture()
{
    return QStringLiteral("Couldn't capture the window, so there's no screenshot.");
}

QString pointClick()
{
    return QStringLiteral("If nothing changed, try the element's number or a keyboard shortcut.");
}

QString taskWindowClosed()
{
    return QStringLiteral("This task's browser window was closed. Open the page again to carry on.");
}

QString taskWindowNotInFront()
{
    return QStringLiteral("Couldn't bring this task's browser window forward, so nothing was done.");
}

QString noFocusInTaskWindow()
{
    return QStringLiteral("Nothing in this task's window has the keyboard focus; type into an element by its number.");
}

QString addressBarNotFocused()
{
    return QStringLiteral(
        "The address bar didn't take the keyboard focus, so nothing was typed; open the page by its link instead.");
}

QString taskWindowOpened(const QString& browser)
{
    return QStringLiteral("Opened in a new %1 window for this task; keep working in it.").arg(browser);
}

QString noWindows(const QString& app)
{
    return QStringLiteral("%1 has no open windows.").arg(app);
}

QString appQuit(const QString& app)
{
    return QStringLiteral("%1 quit.").arg(app);
}

} // namespace velkin::ComputerNotes
