#pragma once

namespace velkin {

// The state an integration row shows.
enum class IntegrationState { None, Connecting, Ready, Reconnect, Unavailable };

} // namespace velkin
