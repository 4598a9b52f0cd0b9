#pragma once

#include "Core/AlwaysOn/OutputRouteReading.h"

#include <QString>
#include <QStringView>

#include <optional>

// Always-on listening keeps the microphone open without a held key, so it
// must never hear the companion's own voice: it is allowed only while the
// sound goes to a private output (headphones). Outputs are described by
// four-character codes, whatever the platform calls them.
namespace velkin::AlwaysOnRules {

// The first four UTF-8 bytes of the text (fewer when it is shorter), folded
// big end first: fourCC(u"bltn") == 0x626C746E.
quint32 fourCC(QStringView code);

// Transports: the machine's own output, Bluetooth, Bluetooth LE and USB.
inline const quint32 builtIn = fourCC(u"bltn");
inline const quint32 bluetooth = fourCC(u"blue");
inline const quint32 bluetoothLE = fourCC(u"blea");
inline const quint32 usb = fourCC(u"usb ");
// The built-in output's data source while headphones are plugged in.
inline const quint32 headphoneSource = fourCC(u"hdpn");

// Headphones on the built-in jack (the built-in speakers are not private),
// or any Bluetooth, Bluetooth LE or USB output; nothing else (HDMI,
// DisplayPort, network, virtual and the rest) is private.
bool isPrivate(quint32 transport, std::optional<quint32> dataSource);
// No reading counts as not private.
bool isPrivate(const std::optional<OutputRouteReading>& reading);

// What always-on listening says, word for word.
inline constexpr QStringView onLine = u"Always on. Press Control three times to stop.";
inline constexpr QStringView offLine = u"Always-on is off.";
inline constexpr QStringView needsHeadphonesLine = u"Always-on needs headphones, so I don't hear myself.";
inline constexpr QStringView headphonesGoneLine = u"Always-on is off: your headphones are gone.";
inline constexpr QStringView unavailableLine = u"Always-on isn't available right now.";
inline constexpr QStringView unreachableLine = u"Always-on is off: I can't reach my server.";
inline constexpr QStringView microphoneStoppedLine = u"Always-on is off: the microphone stopped.";

} // namespace velkin::AlwaysOnRules
