/*
 * Supplies the base class with the service name and the length limit.
 */
#include "Providers/OpenRouterError.h"

namespace velkin {

OpenRouterError::OpenRouterError(int statusCode, QString body)
    : RefusedRequestError(u"OpenRouter", statusCode, std::move(body), 300)
{
}

} // namespace velkin
