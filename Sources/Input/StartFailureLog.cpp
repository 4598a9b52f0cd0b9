/*
 * Warns of a failure only when its reason differs from the last: A, A, B, A gives three warnings.
 */
#include "Input/StartFailureLog.h"

#include "Core/Support/Log.h"

namespace velkin {

void StartFailureLog::failed(const QString& reason)
{
    if (reason == m_lastReason)
        return;
    m_lastReason = reason;
    qCWarning(Log::input()).noquote() << m_what + QStringLiteral(": ") + reason;
}

} // namespace velkin
