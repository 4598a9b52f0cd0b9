#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// Thrown by a screen capture where this desktop gives no picture of the
// screen (under a Wayland session Xwayland's root reads nothing to an X
// program, and no desktop portal gave one): the turn goes on without a
// picture, and the model and the user are told that the screen cannot be
// seen here. The message says what was tried, for the log.
class ScreenUnseen : public Error {
public:
    using Error::Error;
};

} // namespace velkin
