#pragma once

#include "Core/Support/CancelToken.h"
#include "Core/Support/Error.h"

namespace velkin {

// Thrown by an operation whose caller cancelled it before it had any effect;
// the caller, who asked for the stop, knows what to say.
class CancelledError final : public Error {
public:
    CancelledError();

    // Throws when the token is cancelled.
    static void throwIfCancelled(const CancelToken& cancel);
};

} // namespace velkin
