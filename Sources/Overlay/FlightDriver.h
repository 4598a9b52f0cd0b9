#pragma once

#include "Core/Motion/FlightPath.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Sleeper.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <functional>

namespace velkin {

// Plays one flight of the companion at a time, a sample per display frame.
// Starting a flight ends the one before it: that flight's caller goes on at
// the next turn of the event loop, and the new flight's samples drive the
// companion from its first frame.
class FlightDriver final : public QObject {
    Q_OBJECT
public:
    FlightDriver(const Clock& clock, Sleeper& sleeper, QObject* parent = nullptr);

    // Hands `onSample` the path's sample on every frame (`frameInterval`
    // seconds apart), the last at exactly its end; returns when the path is
    // done, or when another flight or cancel() ended it.
    QCoro::Task<void> run(FlightPath path, double frameInterval, std::function<void(const FlightSample&)> onSample);

    // Ends the current flight, if any.
    void cancel();

    bool isFlying() const { return m_isFlying; }

private:
    const Clock& m_clock;
    Sleeper& m_sleeper;
    CancelToken m_current;
    bool m_isFlying = false;
};

} // namespace velkin
