#pragma once

#include "TestSupport/XServer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QRect>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace velkin {

// The frames of the shown windows titled exactly `title` on the server, in
// X's space (y down from the top of the root window), left to right. Header
// only, as the desktop tests of several modules look for their windows so.
inline QList<QRect> visibleWindowFrames(const XServer& server, const QString& title)
{
    QByteArray found;
    try {
        found = server.run(QStringLiteral("xdotool"),
            { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                u'^' + QRegularExpression::escape(title) + u'$' });
    } catch (const TestEnvironmentError&) {
        // xdotool fails when it finds nothing.
        return {};
    }
    QList<QRect> frames;
    for (const QByteArray& window : found.split('\n')) {
        if (window.isEmpty())
            continue;
        const QByteArray shell = server.run(QStringLiteral("xdotool"),
            { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::fromLatin1(window) });
        QMap<QByteArray, int> values;
        for (const QByteArray& line : shell.split('\n')) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0)
                values.insert(line.left(equals), line.mid(equals + 1).toInt());
        }
        frames.append(QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT")));
    }
    std::sort(frames.begin(), frames.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
    return frames;
}

} // namespace velkin
