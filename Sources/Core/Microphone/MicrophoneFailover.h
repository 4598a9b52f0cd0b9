#pragma once

#include "Core/Contracts/InputDevice.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace velkin {

// Remembers which microphone replaces a failed one, for every capture object
// of the application, until the user picks another microphone or the owner
// resets it (the device list or the default input changed, so a reconnected
// device is tried again from the saved setting).
class MicrophoneFailover {
public:
    struct Switched {
        QString from;
        QString to;
        bool operator==(const Switched&) const = default;
    };
    struct NoMicrophone {
        QString from;
        bool operator==(const NoMicrophone&) const = default;
    };
    // Device names, for the notice the owner shows.
    using Event = std::variant<Switched, NoMicrophone>;

    struct Dependencies {
        // The input devices, in the system's order.
        std::function<QList<InputDevice>()> devices;
        // The saved microphone setting; nothing means the system default.
        std::function<std::optional<QString>()> savedUID;
    };

    explicit MicrophoneFailover(Dependencies dependencies);

    void setOnEvent(std::function<void(const Event&)> onEvent);

    // The device to capture from now; nothing means the system default.
    std::optional<QString> deviceUID();

    // Takes the device that failed and answers its replacement, or nothing
    // when no other microphone is left.
    std::optional<QString> switchAway(const InputDevice& failing);

    void reset();

    const std::optional<QString>& fallbackUID() const { return m_fallbackUID; }

private:
    Dependencies m_dependencies;
    std::function<void(const Event&)> m_onEvent;
    std::optional<QString> m_fallbackUID;
    // Devices that failed since the last reset.
    QSet<QString> m_excluded;
    // The saved setting as it stood at the first switch since the last reset.
    std::optional<QString> m_pickAtSwitch;
};

} // namespace velkin
