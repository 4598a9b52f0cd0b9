#pragma once

#include "Core/Computer/ComputerAction.h"

#include <QCoro/QCoroTask>

#include <QPointF>
#include <QString>
#include <QtGlobal>

namespace velkin {

// Synthetic pointer and keyboard input. On X11 it enters the session's one
// input stream: keys reach the focused window and clicks the window under
// the point, so the driver checks both before it posts anything. Nothing is
// reported when an event cannot be made.
class EventPosting {
public:
    virtual ~EventPosting() = default;

    // `count` presses of the button at the screen point (one below 2).
    virtual void click(QPointF at, MouseButton button, int count) = 0;
    // One press and release of a key of the core's key table, with the
    // modifiers of KeyCombo's flag bits held.
    virtual void key(quint16 code, quint64 flags) = 0;
    // The text's characters whatever the keyboard layout, in chunks with a
    // short pause after each.
    virtual QCoro::Task<void> type(QString text) = 0;
    // One scroll of that many lines at the screen point.
    virtual void scroll(QPointF at, int lines, ScrollDirection direction) = 0;
};

} // namespace velkin
