#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// An app or a link could not be opened; the driver reports it with its own
// sentence.
class WorkspaceError : public Error {
public:
    using Error::Error;
};

} // namespace velkin
