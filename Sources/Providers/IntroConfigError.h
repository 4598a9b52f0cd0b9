#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// The server's description of the intro video was not usable.
class IntroConfigError : public Error {
public:
    IntroConfigError();

    bool operator==(const IntroConfigError&) const { return true; }
};

} // namespace velkin
