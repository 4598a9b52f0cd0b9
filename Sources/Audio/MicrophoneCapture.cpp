/*
 * Runs one recording stream and keeps it alive. A start resolves the device, opens the stream with
 * a tap that converts and measures each buffer on the audio thread, and then sets up two watches:
 * a timer that looks for a stall and an observer of device changes. Either watch can ask the owner
 * for a replacement and restart, while a stream that breaks restarts without asking. The audio
 * thread and the main thread share the stall watch, guarded by a mutex.
 */
#include "Audio/MicrophoneCapture.h"

#include "Audio/AudioInputDevices.h"
#include "Audio/AudioLevel.h"
#include "Audio/AudioStartError.h"
#include "Core/Support/Log.h"

#include <algorithm>

namespace velkin {

MicrophoneCapture::MicrophoneCapture(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_stream(QStringLiteral("MicrophoneCapture"))
{
    m_stallTimer.setInterval(stallCheckInterval);
    connect(&m_stallTimer, &QTimer::timeout, this, &MicrophoneCapture::checkForStall);
}

MicrophoneCapture::~MicrophoneCapture()
{
    stop();
}

void MicrophoneCapture::setOnStopped(std::function<void()> onStopped)
{
    m_onStopped = std::move(onStopped);
}

void MicrophoneCapture::setOnFailed(std::function<std::optional<QString>(const InputDevice&)> onFailed)
{
    m_onFailed = std::move(onFailed);
}

void MicrophoneCapture::setOnNoInput(std::function<void()> onNoInput)
{
    m_onNoInput = std::move(onNoInput);
}

void MicrophoneCapture::start(std::function<void(QByteArray)> onPCM16Chunk, std::function<void(double)> onLevel)
{
    if (m_isRunning)
        return;
    const Callbacks callbacks { std::move(onPCM16Chunk), std::move(onLevel) };
    try {
        engineStart(callbacks);
    } catch (const AudioStartError&) {
        // Without a resolved device there is nothing to replace, so the owner is told instead of
        // asked.
        if (!m_usedDevice) {
            if (m_onNoInput)
                m_onNoInput();
            throw;
        }
        if (!m_onFailed || !m_onFailed(*m_usedDevice))
            throw;
        // Asks for the device anew and so picks up the replacement. This second try is not caught:
        // a start tries at most one replacement, and a further failure goes to the caller.
        engineStart(callbacks);
    }
}

void MicrophoneCapture::engineStart(const Callbacks& callbacks)
{
    const std::optional<QString> uid = m_dependencies.deviceUID();
    m_usedDevice = m_dependencies.devices.resolved(uid);
    const QString source = m_dependencies.devices.route(uid);

    const auto tap = [this, callbacks](const AudioFrames& frames) {
        const QByteArray chunk = m_converter.convert(frames);
        // The converter may have nothing to hand on yet; the level is still reported for such a
        // buffer.
        if (!chunk.isEmpty())
            callbacks.chunk(chunk);
        callbacks.level(AudioLevel::rootMeanSquareLevel(frames));
        const bool hasSound = !AudioLevel::isDigitalSilence(frames);
        const QMutexLocker lock(&m_watchLock);
        // The watch is already gone when a last buffer arrives while the stream is being stopped.
        if (m_watch)
            m_watch->heard(hasSound, std::chrono::steady_clock::now());
    };
    // An error here means that the recording never began; no error means that a running one broke
    // off.
    m_stream.start(source, tap, [this](const std::optional<AudioStartError>& notStarted) {
        if (notStarted)
            didNotStart(*notStarted);
        else
            // The device went away or the sound server failed under a
            // running capture: start again on whatever the device callback
            // names now.
            restart();
    });

    // Set only once the stream has accepted the start, so that a throw above leaves the capture
    // off.
    m_isRunning = true;
    m_callbacks = callbacks;
    startWatching();
}

// Told as a start that found nothing to record from is: the server, not the
// device, failed, so no replacement is asked for.
void MicrophoneCapture::didNotStart(const AudioStartError& error)
{
    // Comes before the owner's callbacks, so that they find the capture off and a new start is not
    // ignored as already running.
    stop();
    qCCritical(Log::audio()).noquote() << QStringLiteral("Microphone didn't start: %1").arg(error.message());
    if (m_onNoInput)
        m_onNoInput();
    if (m_onStopped)
        m_onStopped();
}

void MicrophoneCapture::stop()
{
    if (!m_isRunning)
        return;
    stopWatching();
    m_stream.stop();
    m_isRunning = false;
}

void MicrophoneCapture::restart()
{
    if (!m_isRunning || !m_callbacks)
        return;
    // A copy, because the start below assigns the member again.
    const Callbacks callbacks = *m_callbacks;
    stop();
    try {
        start(callbacks.chunk, callbacks.level);
    } catch (const Error& error) {
        qCCritical(Log::audio()).noquote() << QStringLiteral("Microphone didn't restart: %1").arg(error.message());
        if (m_onStopped)
            m_onStopped();
    }
}

void MicrophoneCapture::startWatching()
{
    {
        const QMutexLocker lock(&m_watchLock);
        // A new watch for each start, so that silence on the previous device does not count
        // against this one.
        m_watch.emplace(std::chrono::steady_clock::now(), m_usedDevice && m_usedDevice->isBuiltIn);
    }
    m_stallTimer.start();
    m_deviceWatch = m_dependencies.devices.observeChanges([this] { checkDeviceIsThere(); });
}

void MicrophoneCapture::stopWatching()
{
    m_deviceWatch.reset();
    m_stallTimer.stop();
    const QMutexLocker lock(&m_watchLock);
    m_watch.reset();
}

void MicrophoneCapture::checkForStall()
{
    bool isStalled = false;
    {
        // The lock must be released before the device is replaced: a restart resets the watch
        // under the same mutex, which is not recursive, and would otherwise wait for itself.
        const QMutexLocker lock(&m_watchLock);
        isStalled = m_watch && m_watch->isStalled(std::chrono::steady_clock::now());
    }
    if (!m_isRunning || !isStalled || !m_usedDevice)
        return;
    // Without a replacement the capture stays on the stalled device, and
    // nothing is checked again until the next start.
    m_stallTimer.stop();
    qCCritical(Log::audio()).noquote() << QStringLiteral("Microphone %1 sent no sound").arg(m_usedDevice->name);
    replaceDevice();
}

void MicrophoneCapture::checkDeviceIsThere()
{
    if (!m_isRunning || !m_usedDevice)
        return;
    const QList<InputDevice> present = m_dependencies.devices.all();
    const QString& uid = m_usedDevice->uid;
    // Compared by UID, so a change that concerns other devices leaves the recording alone.
    if (std::any_of(present.cbegin(), present.cend(), [&uid](const InputDevice& device) { return device.uid == uid; }))
        return;
    // Without a replacement the capture goes on where the server moved it.
    qCCritical(Log::audio()).noquote() << QStringLiteral("Microphone %1 went away").arg(m_usedDevice->name);
    replaceDevice();
}

// Both callers have checked that a device is in use. The UID returned only says that a replacement
// was chosen; the restart learns which one by asking the device callback.
void MicrophoneCapture::replaceDevice()
{
    if (m_onFailed && m_onFailed(*m_usedDevice))
        restart();
}

} // namespace velkin
