#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// A failure of the HTTP client itself (no usable response). The kind says
// what callers that retry need to know; the message is the client's own
// description of the failure.
class HTTPLoadError : public Error {
public:
    enum class Kind {
        // The request never reached the server (no connection, no such
        // host, no network), so sending it again is safe.
        NeverSent,
        // The transfer was stopped: its time ran out or it was cancelled.
        Cancelled,
        // The peer answered with something that is not an HTTP response.
        BadResponse,
        // Anything else: a reset connection, a refused redirect, a TLS error.
        Other,
    };

    HTTPLoadError(Kind kind, QString message) : Error(std::move(message)), m_kind(kind) { }

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

} // namespace velkin
