#pragma once

#include <QByteArray>

#include <functional>

namespace velkin {

// The microphone. Used from the main thread; the callbacks come on the
// audio thread, and the holder moves to the main thread itself.
class MicrophoneCapturing {
public:
    virtual ~MicrophoneCapturing() = default;

    // Starts capture: `onPCM16Chunk` gets each chunk of 16-bit linear PCM
    // (mono, 16 kHz) and `onLevel` a level as audio flows. Throws when
    // capture cannot start.
    virtual void start(std::function<void(QByteArray)> onPCM16Chunk, std::function<void(double)> onLevel) = 0;

    virtual void stop() = 0;
};

} // namespace velkin
