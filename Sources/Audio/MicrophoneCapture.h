#pragma once

#include "Audio/AudioInputStream.h"
#include "Audio/PCM16Converter.h"
#include "Core/Contracts/InputDevice.h"
#include "Core/Contracts/MicrophoneCapturing.h"
#include "Core/Microphone/MicrophoneStallWatch.h"

#include <QMutex>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class AudioInputDevices;

// The microphone: captures the chosen input on an audio thread, hands every
// buffer on as a PCM16 chunk (16 kHz mono signed 16-bit little-endian, never
// empty) and a level (0 to 1), watches the device for stalls, and asks its
// owner for a replacement when the device fails: it stalls, or it goes away
// (the sound server then moves the recording to its default input, so no
// stall would show it). The callbacks run on the audio thread (the last
// ones inside stop(), on the main thread); everything
// else runs on the main thread, the owner's callbacks (device, failure,
// stop) included.
class MicrophoneCapture final : public QObject, public MicrophoneCapturing {
    Q_OBJECT

public:
    struct Dependencies {
        // The UID of the input to capture from; nothing means the system
        // default. Asked at every start.
        std::function<std::optional<QString>()> deviceUID;
        const AudioInputDevices& devices;
    };

    static constexpr std::chrono::milliseconds stallCheckInterval { 500 };

    explicit MicrophoneCapture(Dependencies dependencies, QObject* parent = nullptr);
    ~MicrophoneCapture() override;

    // Does nothing while running; returns at once, before the sound server
    // has made the recording. Throws AudioStartError "No input device" when
    // there is no input at all, after telling the owner through the no-input
    // callback; a recording the server then refuses or does not make in time
    // is told through the no-input and the stopped callbacks.
    void start(std::function<void(QByteArray)> onPCM16Chunk, std::function<void(double)> onLevel) override;
    // Keeps the callbacks, so that a restart can reuse them.
    void stop() override;
    // Stops and starts again with the last callbacks, asking for the device
    // anew; does nothing unless running. A failure logs and calls the
    // stopped callback.
    void restart();

    bool isRunning() const { return m_isRunning; }

    // Told that the microphone went off by itself: a restart failed, or the
    // server never made the recording.
    void setOnStopped(std::function<void()> onStopped);
    // Asked to choose a replacement for a failing device; a UID means one was
    // chosen and the device callback now names it.
    void setOnFailed(std::function<std::optional<QString>(const InputDevice&)> onFailed);
    // Told that a start found nothing to record from: no input device, no
    // sound server, or one that refused or did not answer.
    void setOnNoInput(std::function<void()> onNoInput);

private:
    struct Callbacks {
        std::function<void(QByteArray)> chunk;
        std::function<void(double)> level;
    };

    void engineStart(const Callbacks& callbacks);
    // The server refused the recording or did not make it in time.
    void didNotStart(const AudioStartError& error);
    void startWatching();
    void stopWatching();
    void checkForStall();
    void checkDeviceIsThere();
    // Asks the owner for a replacement of the device in use; restarts on it.
    void replaceDevice();

    Dependencies m_dependencies;
    // Used by the audio thread while running; kept across restarts.
    PCM16Converter m_converter;
    bool m_isRunning = false;
    std::optional<Callbacks> m_callbacks;
    std::function<void()> m_onStopped;
    std::function<std::optional<QString>(const InputDevice&)> m_onFailed;
    std::function<void()> m_onNoInput;
    std::optional<InputDevice> m_usedDevice;
    // The only lock between the audio thread and the main thread.
    QMutex m_watchLock;
    std::optional<MicrophoneStallWatch> m_watch;
    QTimer m_stallTimer;
    // Word of device changes while running.
    std::unique_ptr<QObject> m_deviceWatch;
    // Last, so that it stops before the members its thread uses go.
    AudioInputStream m_stream;
};

} // namespace velkin
