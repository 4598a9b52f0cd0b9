#pragma once

#include "Audio/MicrophoneMeter.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class AudioInputDevices;

// The microphone test of the settings: a level meter on one input whose
// levels are handed to the main thread, one reading at a time, in order.
// Main thread.
class SettingsMeter {
public:
    explicit SettingsMeter(const AudioInputDevices& devices);
    ~SettingsMeter();

    // Stops a running meter, then meters the device (nothing: the default
    // input). Whether it runs; a meter that cannot start is logged and
    // leaves nothing running.
    bool start(const std::optional<QString>& deviceUID, std::function<void(double)> onLevel);
    // No level arrives after it returns.
    void stop();

    bool isRunning() const { return m_meter && m_meter->isRunning(); }

private:
    const AudioInputDevices& m_devices;
    std::unique_ptr<MicrophoneMeter> m_meter;
    // Receives the levels on the main thread; replaced at every stop, which
    // drops the levels still on their way.
    std::unique_ptr<QObject> m_receiver;
};

} // namespace velkin
