#pragma once

#include "TestSupport/XServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

// How the desktop tests find the windows a program shows: by exact title,
// with xdotool. Header only.
namespace velkin::XWindows {

// The shown windows whose title is exactly `title`, by X window id.
inline QStringList shown(const XServer& server, const QString& title)
{
    try {
        const QByteArray found = server.run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                u'^' + QRegularExpression::escape(title) + u'$' });
        return QString::fromLatin1(found).split(u'\n', Qt::SkipEmptyParts);
    } catch (const TestEnvironmentError&) {
        // xdotool fails when it finds nothing.
        return {};
    }
}

// The window that has the keyboard, by X window id; empty while none has it
// (the focus on the pointer's root or on nothing, as under a plain window
// manager until a click gives it to a window), where xdotool fails instead.
inline QString focused(const XServer& server)
{
    try {
        return QString::fromLatin1(server.run(QStringLiteral("xdotool"), { QStringLiteral("getwindowfocus") }))
            .trimmed();
    } catch (const TestEnvironmentError&) {
        return {};
    }
}

// A window's frame in X's space (y down from the top of the root window).
inline QRect frame(const XServer& server, const QString& window)
{
    const QByteArray shell = server.run(
        QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window });
    QMap<QByteArray, int> values;
    for (const QByteArray& line : shell.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

// The frames of the shown windows titled `title`, left to right.
inline QList<QRect> shownFrames(const XServer& server, const QString& title)
{
    QList<QRect> frames;
    for (const QString& window : shown(server, title))
        frames.append(frame(server, window));
    std::sort(frames.begin(), frames.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return frames;
}

} // namespace velkin::XWindows
