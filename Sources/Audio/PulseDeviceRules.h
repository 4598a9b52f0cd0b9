#pragma once

#include "Audio/PulseAudioRecords.h"
#include "Core/AlwaysOn/OutputRouteReading.h"
#include "Core/Contracts/InputDevice.h"

// How the sound server's device descriptions map onto the application's
// vocabulary.
namespace velkin::PulseDeviceRules {

// The record of a capture device. A software device is virtual: one not
// marked as hardware, not of the card class and on no bus (null, remapped,
// piped, echo-cancelling and monitor sources).
// Built-in: a device on the machine's own sound chip (the PCI or platform
// bus) or one that says it is internal.
InputDevice inputDevice(const PulseSource& source);

// The output route of a playback device, in the codes of AlwaysOnRules:
// Bluetooth or USB (by bus or port); virtual; HDMI (by port); the machine's
// own output with headphones ("hdpn") or speakers ("ispk") as data source;
// otherwise transport 0, which nothing counts as private.
OutputRouteReading routeReading(const PulseSink& sink);

} // namespace velkin::PulseDeviceRules
