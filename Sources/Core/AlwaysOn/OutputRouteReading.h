#pragma once

#include <QtGlobal>

#include <optional>

namespace velkin {

// What the default output device is, in four-character codes (see
// AlwaysOnRules): how it is attached, and which of its outputs is in use.
struct OutputRouteReading {
    quint32 transport = 0;
    // Absent when the device reports none.
    std::optional<quint32> dataSource;

    bool operator==(const OutputRouteReading&) const = default;
};

} // namespace velkin
