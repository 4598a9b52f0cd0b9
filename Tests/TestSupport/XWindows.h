#pragma once

#include "TestSupport/XDisplay.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string_view>

// How the desktop tests find the windows a program shows: by exact title,
// with xdotool, and read them. A window found a moment ago may be gone by
// the time it is read (replaced as the screens change, a menu closed): that
// is no failure of the program, and the readers below give nothing for it.
// Header only.
namespace velkin::XWindows {

// What a client program prints about a window; nothing when the window has
// gone (the X server answered BadWindow).
inline std::optional<QByteArray> readWindow(const XDisplay& server, const QString& program, const QStringList& arguments)
{
    try {
        return server.run(program, arguments);
    } catch (const TestEnvironmentError& error) {
        if (std::string_view(error.what()).find("BadWindow") == std::string_view::npos)
            throw;
        return std::nullopt;
    }
}

// A window's properties of these names as xprop prints them; empty when the
// window has gone.
inline QByteArray properties(const XDisplay& server, const QString& window, const QStringList& names)
{
    return readWindow(server, QStringLiteral("xprop"), QStringList { QStringLiteral("-id"), window } + names)
        .value_or(QByteArray());
}

// The shown windows whose title is exactly `title`, by X window id.
inline QStringList shown(const XDisplay& server, const QString& title)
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
inline QString focused(const XDisplay& server)
{
    try {
        return QString::fromLatin1(server.run(QStringLiteral("xdotool"), { QStringLiteral("getwindowfocus") }))
            .trimmed();
    } catch (const TestEnvironmentError&) {
        return {};
    }
}

// Hands the keyboard to whichever window the pointer is on, without giving
// the X focus to any (X's PointerRoot, window 1), as twm does when the
// pointer leaves a frame.
inline void focusPointersWindow(const XDisplay& server)
{
    server.run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("1") });
}

// A window's frame in X's space (y down from the top of the root window);
// an empty one when the window has gone.
inline QRect frame(const XDisplay& server, const QString& window)
{
    const std::optional<QByteArray> shell = readWindow(
        server, QStringLiteral("xdotool"), { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window });
    if (!shell)
        return {};
    QMap<QByteArray, int> values;
    for (const QByteArray& line : shell->split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

// The frames of the shown windows titled `title`, left to right; a window
// gone between the search and the look is not shown.
inline QList<QRect> shownFrames(const XDisplay& server, const QString& title)
{
    QList<QRect> frames;
    for (const QString& window : shown(server, title)) {
        if (const QRect found = frame(server, window); !found.isNull())
            frames.append(found);
    }
    std::sort(frames.begin(), frames.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return frames;
}

} // namespace velkin::XWindows
