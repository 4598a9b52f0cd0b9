#pragma once

#include <QObject>

#include <functional>

namespace velkin {

// Moves the microphone's readings from its audio thread to the main thread,
// one at a time and in order, for the object that listens. When the listener
// stops the microphone, the readings already on their way are not lost:
// drain() handles them at once, so that the end of what was said reaches the
// speech-to-text session before the session is told that the audio is
// complete. The listener stops the microphone before the relay goes.
class MicrophoneRelay {
public:
    // A handler to give the microphone: called on the audio thread, it hands
    // each reading to `handle` on the main thread.
    template<typename Reading>
    std::function<void(Reading)> toMain(std::function<void(Reading)> handle)
    {
        return [receiver = &m_receiver, handle = std::move(handle)](Reading reading) {
            QMetaObject::invokeMethod(
                receiver, [handle, reading] { handle(reading); }, Qt::QueuedConnection);
        };
    }

    // Handles now every reading still on its way; call it once the
    // microphone has stopped, on the main thread.
    void drain();

private:
    // Receives nothing but the readings, so that draining runs nothing else.
    QObject m_receiver;
};

} // namespace velkin
