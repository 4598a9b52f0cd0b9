#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velkin {

// What the sound server says about its devices, as far as this application
// reads it. Properties the server does not set are empty.

// A capture device ("source").
struct PulseSource {
    QString name;
    QString description;
    // Captures what a playback device plays, rather than a microphone.
    bool isMonitor = false;
    // The server marks the device as backed by hardware.
    bool isHardware = false;
    // "device.class" ("sound" for a card, "abstract", "filter", "monitor"…),
    // "device.bus" ("pci", "usb", "bluetooth"…) and "device.form_factor"
    // ("internal", "headset", "webcam"…).
    QString deviceClass;
    QString bus;
    QString formFactor;

    bool operator==(const PulseSource&) const = default;
};

// A playback device ("sink").
struct PulseSink {
    QString name;
    bool isHardware = false;
    QString deviceClass;
    QString bus;
    QString formFactor;
    // The output in use, when the device has several: its name and its kind
    // (a PA_DEVICE_PORT_TYPE value).
    std::optional<QString> activePortName;
    std::optional<quint32> activePortType;
    bool isMuted = false;
    // The average of the channels' volumes; 1 is the normal volume, and a
    // server may go above it.
    float volume = 0;
    int channelCount = 0;

    bool operator==(const PulseSink&) const = default;
};

// One recording stream of some program.
struct PulseSourceOutput {
    // The recording program's process, when it says.
    std::optional<qint32> pid;
    // Paused: connected but not taking audio.
    bool isCorked = false;

    bool operator==(const PulseSourceOutput&) const = default;
};

struct PulseServerInfo {
    QString defaultSinkName;
    QString defaultSourceName;

    bool operator==(const PulseServerInfo&) const = default;
};

} // namespace velkin
