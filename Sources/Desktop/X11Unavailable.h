#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// The X server cannot serve what was asked of it; the message says why.
class X11Unavailable : public Error {
public:
    using Error::Error;
};

} // namespace velkin
