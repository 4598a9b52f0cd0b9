#pragma once

#include <QByteArray>

#include <QCoro/QCoroTask>

namespace velkin {

// Plays spoken sentences one after another. Used from the main thread.
class AudioPlaying {
public:
    virtual ~AudioPlaying() = default;

    // Queues encoded speech audio behind the clips already queued.
    virtual void enqueue(QByteArray audio) = 0;

    // Ends when the queued clips have played out.
    virtual QCoro::Task<void> waitUntilFinished() = 0;

    // Stops the clip that plays and drops the queue.
    virtual void stopImmediately() = 0;
};

} // namespace velkin
