#pragma once

#include <QPointF>

#include <QCoro/QCoroAsyncGenerator>

namespace velkin {

// Watches the user's mouse clicks anywhere on the desktop. Used from the
// main thread.
class ClickMonitoring {
public:
    virtual ~ClickMonitoring() = default;

    // Where each click landed, in global screen points, for the one loop that
    // reads them.
    virtual QCoro::AsyncGenerator<QPointF> clicks() = 0;

    // False when watching cannot start.
    virtual bool start() = 0;

    virtual void stop() = 0;
};

} // namespace velkin
