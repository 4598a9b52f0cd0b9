#pragma once

#include "Audio/AudioFrames.h"

#include <QAudioDevice>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QObject;
class QThread;

namespace velkin {

// One input device captured on an audio thread of its own, in 32-bit float
// at the device's own rate, mixed into one channel, handed out in buffers of
// `bufferFrames` frames (the last one, at stop, part-filled). The shared
// engine of the microphone and its meter. Started and stopped from the main
// thread; once stop() returns, every buffer has been handed out.
class AudioInputStream {
public:
    using BufferHandler = std::function<void(const AudioFrames&)>;

    static constexpr qsizetype bufferFrames = 1024;
    // The pieces the sound server is asked to deliver.
    static constexpr std::chrono::milliseconds serverPiece { 20 };
    // The longest wait for the audio thread to open or close the device.
    static constexpr std::chrono::seconds answerLimit { 5 };

    // `owner` names the object in its errors ("MicrophoneCapture").
    explicit AudioInputStream(QString owner);
    ~AudioInputStream();
    AudioInputStream(const AudioInputStream&) = delete;
    AudioInputStream& operator=(const AudioInputStream&) = delete;

    // Starts delivering the device's buffers to `onBuffer`, on the audio
    // thread; `onFailure` runs on the main thread when the device fails while
    // running (the stream is then stopped). A running stream is stopped
    // first. Returns the sample rate. Throws AudioStartError: "No input
    // device" when the device has no sample rate (a null device), the
    // platform's error when it does not open.
    int start(const QAudioDevice& device, BufferHandler onBuffer, std::function<void()> onFailure);

    void stop();

    bool isRunning() const { return m_isRunning; }

private:
    struct Shared;

    void startAudioThread();
    void leaveAudioThreadBehind();
    // Runs `work` on the audio thread and waits for it; false when it did not
    // finish in time. The thread is then left to itself for good, with
    // everything it may still touch, and a fresh one takes its place.
    bool runOnAudioThread(std::function<void()> work);
    void fail(int generation);

    QString m_owner;
    QThread* m_thread = nullptr;
    // Lives on the audio thread: the context of work sent there.
    QObject* m_worker = nullptr;
    // What work on the audio thread reaches; outlives this object when the
    // thread is left behind.
    Shared* m_shared = nullptr;
    std::function<void()> m_onFailure;
    // Tells a late failure of an earlier run from one of the current run.
    int m_generation = 0;
    bool m_isRunning = false;
};

} // namespace velkin
