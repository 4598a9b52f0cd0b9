#pragma once

#include "Core/Contracts/LanguageModelProvider.h"
#include "Providers/ServerTransport.h"

#include <memory>

namespace velkin {

// The language model, reached through the Velkin server's "v1/chat": one
// request per reply, read as server-sent events and handed on delta by
// delta as soon as each event is complete. The stream ends with the body;
// a reader that stops early drops the stream, which stops the transfer.
//
// Failures end the stream and are logged once: the transport's (ServerError
// when signed out, HTTPLoadError), OpenRouterError for a refused request
// (logged with its status only: the body may quote the user), JSONError for
// a request that cannot be written.
class OpenRouterProvider final : public LanguageModelProvider {
public:
    struct Dependencies {
        std::shared_ptr<const ServerTransport> transport;
        // The hosted model that serves every request, such as
        // "anthropic/claude-sonnet-4.6".
        QString modelID;
    };

    explicit OpenRouterProvider(Dependencies dependencies);

    QCoro::AsyncGenerator<QString> streamResponse(LanguageModelRequest request) override;

    // Opens the connection to the server early with a call of its health
    // path; returns at once, and its outcome is ignored.
    void warmUp() const;

private:
    Dependencies m_dependencies;
};

} // namespace velkin
