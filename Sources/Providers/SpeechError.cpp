/*
 * Fixes the service name and shown body length for speech refusals.
 */
#include "Providers/SpeechError.h"

namespace velkin {

SpeechError::SpeechError(int statusCode, QString body)
    : RefusedRequestError(u"Speech", statusCode, std::move(body), 200)
{
}

} // namespace velkin
