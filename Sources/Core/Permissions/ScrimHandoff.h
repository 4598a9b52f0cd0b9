#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

namespace velkin {

// What the application hands to VelkinScrim when it quits with the screens
// dimmed: the rectangles to keep dimmed (global screen points, origin at the
// bottom left of the primary screen, y up) and, optionally, the window the
// dimming must stay below. Travels as VelkinScrim's command line.
struct ScrimHandoff {
    // Positions beyond X11's 16-bit coordinates, or sizes beyond the
    // largest screens, are refused: the helper would try to allocate a
    // window of that size.
    static constexpr double maximumPosition = 32767;
    static constexpr double maximumSize = 16384;
    // How long the screens stay dimmed without a hand-off or a click.
    static constexpr std::chrono::seconds holdLimit { 20 };

    // Each with a finite position and a positive, finite size within the
    // limits above; at least one.
    QList<QRectF> frames;
    // An X window id.
    std::optional<quint32> belowWindowNumber;

    bool operator==(const ScrimHandoff&) const = default;

    // "--frames" and "x,y,w,h;x,y,w,h…" of the normalised rectangles, each
    // number in its shortest form with a whole value keeping ".0"
    // ("0.0,0.0,800.0,600.0"), then "--below" and the number when there is
    // one.
    QStringList arguments() const;

    // Reads the arguments after the program's path; the first "--frames" and
    // the first "--below" count. Leniently: empty ";" and "," pieces and
    // pieces that are not finite numbers are skipped. Nothing when "--frames"
    // is missing or has no value, a ";"-separated part does not give exactly
    // four numbers, a frame is outside the limits, no frame results, or
    // "--below" is not followed by a whole number (a "+" sign allowed) that
    // is an X window id.
    static std::optional<ScrimHandoff> fromArguments(const QStringList& arguments);

    // The name of the notification with which the relaunched application
    // takes the screens over.
    static QString notificationName();
    // VelkinScrim's own identifier: the application's followed by ".scrim".
    static QString helperBundleID();

    // Whether the helper should let the screens go.
    static bool shouldExit(std::chrono::milliseconds elapsed, bool handoffReceived, bool clicked,
        bool anotherHelperRunning);
};

// The hand-off notification as a signal on the session bus: sent from the
// application's bus name, on the object path of its interface; the
// interface and member are the notification name split at its last dot.
struct ScrimHandoffSignal {
    QString sender;
    QString path;
    QString interface;
    QString member;

    static ScrimHandoffSignal onSessionBus();
};

} // namespace velkin
