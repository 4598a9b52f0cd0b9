#pragma once

#include <QtGlobal>

#include <optional>

namespace velkin {

// Whether this process's TCP socket on `localPort` sends without Nagle's
// wait (TCP_NODELAY); nothing when no socket of this process has that port.
std::optional<bool> sendsWithoutDelay(quint16 localPort);

} // namespace velkin
