#pragma once

#include "Core/Contracts/InputDevice.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace velkin::MicrophoneFallback {

// The device to use when `failingUID` fails: among the available devices
// other than the failing and the excluded ones, and never a virtual one, the
// first built-in device, else the first in the system's order.
std::optional<InputDevice> pick(const QString& failingUID, const QList<InputDevice>& available,
    const QSet<QString>& excluded);

} // namespace velkin::MicrophoneFallback
