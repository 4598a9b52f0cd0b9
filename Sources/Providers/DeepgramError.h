#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// The one error of speech-to-text: the token request, the opening of a
// streaming session and its transcript. The message says which service
// failed and how.
class DeepgramError : public Error {
public:
    enum class Reason {
        Failed,
        // The session was cancelled while it opened.
        Cancelled,
    };

    explicit DeepgramError(QString message, Reason reason = Reason::Failed);

    static DeepgramError cancelled();

    Reason reason() const { return m_reason; }

    bool operator==(const DeepgramError& other) const
    {
        return m_reason == other.m_reason && message() == other.message();
    }

private:
    Reason m_reason;
};

} // namespace velkin
