/*
 * Builds the error message from the status code and keeps the code.
 */
#include "Providers/StatusCodeError.h"

namespace velkin {

StatusCodeError::StatusCodeError(int statusCode)
    : Error(QStringLiteral("The server answered %1").arg(statusCode))
    , m_statusCode(statusCode)
{
}

} // namespace velkin
