/*
 * Builds the error's message from the path and the text for an errno value, as in "/a/b:
 * Permission denied".
 */
#include "Agents/WozzleFolderError.h"

#include <cstring>

namespace velkin {

WozzleFolderError::WozzleFolderError(const QString& path, int error)
    : Error(path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error)))
{
}

} // namespace velkin
