#pragma once

#include "Core/Support/Error.h"

#include <QString>

namespace velkin {

// An agent folder, or a file in it, could not be made; the message names
// the path and the system's reason.
class WozzleFolderError : public Error {
public:
    WozzleFolderError(const QString& path, int error);
};

} // namespace velkin
