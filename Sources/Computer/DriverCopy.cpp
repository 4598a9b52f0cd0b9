/*
 * Builds the driver's failure sentences by putting an app's name into fixed text; nothing is kept
 * between calls. The three about input also state that nothing was typed, pressed or clicked, so
 * they hold only when the check failed before any event was posted. Each of those three ends by
 * pointing the model to an element's number, which it can use instead.
 */
#include "Computer/DriverCopy.h"

namespace velkin::DriverCopy {

QString noSuchApp(const QString& name)
{
    return QStringLiteral("There's no app called %1 on this computer.").arg(name);
}

QString couldNotOpen(const QString& app)
{
    return QStringLiteral("Couldn't open %1.").arg(app);
}

QString couldNotOpenLink()
{
    return QStringLiteral("Couldn't open the link.");
}

QString noWindowOpened(const QString& browser)
{
    return QStringLiteral("%1 didn't open a window.").arg(browser);
}

QString notInFront(const QString& app)
{
    return QStringLiteral("%1 isn't the app in front, so nothing was typed or pressed; keys only reach the window in "
                          "front. Use an element's number instead.")
        .arg(app);
}

QString pointInWaylandApp(const QString& app)
{
    return QStringLiteral("%1 is a Wayland app, which clicks by position can't reach, so nothing was clicked. Use an "
                          "element's number instead.")
        .arg(app);
}

QString pointCovered(const QString& app)
{
    return QStringLiteral("Another window covers that point, so nothing was clicked in %1. Use an element's number "
                          "instead.")
        .arg(app);
}

} // namespace velkin::DriverCopy
