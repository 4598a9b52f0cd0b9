#pragma once

#include "Providers/RefusedRequestError.h"

namespace velkin {

// The server refused a model request: "OpenRouter HTTP ", the status, ": "
// and the first 300 characters of the refusal.
class OpenRouterError final : public RefusedRequestError {
public:
    OpenRouterError(int statusCode, QString body);
};

} // namespace velkin
