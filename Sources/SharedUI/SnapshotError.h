#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// A picture could not be made or written.
class SnapshotError : public Error {
public:
    using Error::Error;
};

} // namespace velkin
