/*
 * Runs a microphone meter and hands its levels over as queued calls on the receiver's thread. The
 * receiver is the context of those calls, so deleting it discards the ones still queued. That is
 * why stopping ends the meter first and replaces the receiver last.
 */
#include "Audio/SettingsMeter.h"

#include "Audio/AudioStartError.h"
#include "Core/Support/Log.h"

#include <QMetaObject>

namespace velkin {

SettingsMeter::SettingsMeter(const AudioInputDevices& devices)
    : m_devices(devices)
    , m_receiver(std::make_unique<QObject>())
{
}

SettingsMeter::~SettingsMeter()
{
    stop();
}

bool SettingsMeter::start(const std::optional<QString>& deviceUID, std::function<void(double)> onLevel)
{
    stop();
    auto meter = std::make_unique<MicrophoneMeter>(MicrophoneMeter::Dependencies { [deviceUID] { return deviceUID; }, m_devices });
    try {
        // Called on the audio thread, which the meter stops before the
        // receiver goes.
        meter->start([receiver = m_receiver.get(), onLevel](double level) {
            QMetaObject::invokeMethod(receiver, [onLevel, level] { onLevel(level); }, Qt::QueuedConnection);
        });
    } catch (const AudioStartError& error) {
        qCWarning(Log::audio()).noquote() << QStringLiteral("Settings meter failed: %1").arg(error.message());
        return false;
    }
    // Stored only after a successful start, so a failed one leaves m_meter empty and isRunning
    // false.
    m_meter = std::move(meter);
    return true;
}

void SettingsMeter::stop()
{
    if (m_meter)
        m_meter->stop();
    m_meter.reset();
    m_receiver = std::make_unique<QObject>();
}

} // namespace velkin
