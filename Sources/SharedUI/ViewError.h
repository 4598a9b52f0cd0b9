#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// A view could not be made: a fault of the build (a QML file that does not
// load, a property it cannot read, a required property left unset). The
// message names the file, the line and what went wrong.
class ViewError : public Error {
public:
    using Error::Error;
};

} // namespace velkin
