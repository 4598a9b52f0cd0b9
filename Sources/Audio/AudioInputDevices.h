#pragma once

#include "Core/Contracts/InputDevice.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace velkin {

class PulseAudioClient;

// The machine's audio inputs: the list for the microphone settings, the
// onboarding picker and the failover; the system default; the device a saved
// setting means; the device to open for capture; and word when devices come
// or go or the default changes. Monitors of playback devices are not inputs.
// Used from the main thread. Without a sound server the list is empty and
// there is no default.
class AudioInputDevices {
public:
    struct Dependencies {
        PulseAudioClient& pulse;
    };

    explicit AudioInputDevices(Dependencies dependencies);

    // In the sound server's order.
    QList<InputDevice> all() const;
    // Whether the sound server offers an input to record from: the
    // microphone as far as this user's session goes. Nothing when no sound
    // server answers.
    std::optional<bool> offersInput() const;
    std::optional<InputDevice> systemDefault() const;
    // The device with the saved UID when it is present, else the system
    // default.
    std::optional<InputDevice> resolved(const std::optional<QString>& savedUID) const;

    // The source to capture from for a UID: that device when it is present
    // now; otherwise (logged when a UID was given) the system default. Empty
    // when neither is there.
    QString route(const std::optional<QString>& uid) const;

    // Calls `onChange` on the main thread whenever the list or the default
    // input changes, for as long as the returned object lives.
    std::unique_ptr<QObject> observeChanges(std::function<void()> onChange) const;

private:
    PulseAudioClient& m_pulse;
};

} // namespace velkin
