/*
 * Stores the reason beside the message, so that callers can tell a cancelled opening from a
 * failure without comparing texts.
 */
#include "Providers/DeepgramError.h"

namespace velkin {

DeepgramError::DeepgramError(QString message, Reason reason)
    : Error(std::move(message))
    , m_reason(reason)
{
}

DeepgramError DeepgramError::cancelled()
{
    return DeepgramError(QStringLiteral("The transcription was cancelled."), Reason::Cancelled);
}

} // namespace velkin
