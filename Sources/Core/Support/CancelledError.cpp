#include "Core/Support/CancelledError.h"

namespace velkin {

CancelledError::CancelledError()
    : Error(QStringLiteral("Cancelled."))
{
}

void CancelledError::throwIfCancelled(const CancelToken& cancel)
{
    if (cancel.isCancelled())
        throw CancelledError();
}

} // namespace velkin
