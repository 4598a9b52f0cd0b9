#pragma once

#include <QtGlobal>

namespace velkin::MCPLimits {

// Most bytes of one message from a server: a line of a command's output, an
// event of an event stream, a JSON reply body, an OAuth document. Servers are
// outside input; a larger message is dropped instead of growing without end.
// Generous, so that tool results carrying images still fit.
inline constexpr qsizetype messageBytes = 32 * 1024 * 1024;

} // namespace velkin::MCPLimits
