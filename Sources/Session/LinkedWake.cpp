/*
 * Ties one wait's token to its run's cancel and its scope.
 */
#include "Session/LinkedWake.h"

namespace velkin {

LinkedWake::LinkedWake(const CancelToken& run)
{
    run.onCancel(&m_listener, [token = m_token] { token.cancel(); });
}

LinkedWake::~LinkedWake()
{
    m_token.cancel();
}

} // namespace velkin
