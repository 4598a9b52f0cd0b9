/*
 * Turns clicks, keys, typing and scrolls into text in one shared list, so a test can check their
 * order across kinds.
 */
#pragma once

#include "Computer/EventPosting.h"

#include <QStringList>

namespace velkin {

// Records each posted event as a line: "click 10,20 left 2",
// "key 0 flags 1048576", "type hello", "scroll 10,20 30 down".
class FakeEventPosting final : public EventPosting {
public:
    QStringList events;

    void click(QPointF at, MouseButton button, int count) override
    {
        events.append(QStringLiteral("click %1 %2 %3").arg(point(at), toString(button)).arg(count));
    }

    void key(quint16 code, quint64 flags) override
    {
        events.append(QStringLiteral("key %1 flags %2").arg(code).arg(flags));
    }

    QCoro::Task<void> type(QString text) override
    {
        // Empty text still leaves a line, "type " with its trailing space.
        events.append(QStringLiteral("type ") + text);
        co_return;
    }

    void scroll(QPointF at, int lines, ScrollDirection direction) override
    {
        events.append(QStringLiteral("scroll %1 %2 %3").arg(point(at)).arg(lines).arg(toString(direction)));
    }

private:
    // Default number formatting drops trailing zeros: 10.0 and 20.5 give "10,20.5".
    static QString point(QPointF at) { return QStringLiteral("%1,%2").arg(at.x()).arg(at.y()); }
};

} // namespace velkin
