/*
 * Carries the answer's HTTP status, both in its message and as a number.
 */
#include "Providers/DictationClientError.h"

namespace velkin {

DictationClientError::DictationClientError(int statusCode)
    : Error(QStringLiteral("The server answered %1 for a dictation").arg(statusCode))
    , m_statusCode(statusCode)
{
}

} // namespace velkin
