#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velkin {

// An audio input device.
struct InputDevice {
    QString uid;
    QString name;
    // The machine's own microphone.
    bool isBuiltIn = false;
    // A software device rather than hardware.
    bool isVirtual = false;

    bool operator==(const InputDevice&) const = default;
};

namespace InputDeviceChoice {

// The microphone to listen through: the first available device with the
// saved identifier, else the system default (which may be absent).
std::optional<InputDevice> resolve(const std::optional<QString>& savedUID, const QList<InputDevice>& available,
    const std::optional<InputDevice>& systemDefault);

} // namespace InputDeviceChoice

} // namespace velkin
