#pragma once

#include "Core/Contracts/LanguageModelRequest.h"

#include <QString>

#include <QCoro/QCoroAsyncGenerator>

namespace velkin {

// The language model behind the voice turns, the walkthrough checks and the
// side sessions.
class LanguageModelProvider {
public:
    virtual ~LanguageModelProvider() = default;

    // The reply in pieces, in order; their concatenation is the whole reply.
    // The stream ends when the reply is complete, or throws when the request
    // fails. A caller whose turn is cancelled stops reading and drops it.
    virtual QCoro::AsyncGenerator<QString> streamResponse(LanguageModelRequest request) = 0;
};

} // namespace velkin
