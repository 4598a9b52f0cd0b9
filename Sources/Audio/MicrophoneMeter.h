#pragma once

#include "Audio/AudioInputStream.h"

#include <QString>

#include <functional>
#include <optional>

namespace velkin {

class AudioInputDevices;

// A level-only microphone, for the microphone tests of the settings and of
// onboarding: no conversion, stall watch or failover. One meter runs at most
// one input. Started and stopped on the main thread; the level callback runs
// on the audio thread.
class MicrophoneMeter {
public:
    struct Dependencies {
        // The UID of the input to meter; nothing means the system default.
        std::function<std::optional<QString>()> deviceUID;
        const AudioInputDevices& devices;
    };

    explicit MicrophoneMeter(Dependencies dependencies);

    // Stops a running input first. Throws AudioStartError ("No input
    // device" when there is no input at all); the meter is then stopped, as
    // it is when the server refuses the recording or does not make it.
    void start(std::function<void(double)> onLevel);
    void stop();

    bool isRunning() const { return m_stream.isRunning(); }

private:
    Dependencies m_dependencies;
    AudioInputStream m_stream;
};

} // namespace velkin
