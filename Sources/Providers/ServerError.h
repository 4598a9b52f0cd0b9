#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// The server refused the bearer token: the request failed as signed out. It
// carries nothing else, so two values are always equal; clients rethrow it
// or turn it into a signed-out case of their own.
class ServerError : public Error {
public:
    ServerError();

    bool operator==(const ServerError&) const { return true; }
};

} // namespace velkin
