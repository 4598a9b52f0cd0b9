#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// Why a music search gave no answer.
class SpotifySearchError : public Error {
public:
    enum class Reason {
        // The server answers that music search is unavailable.
        Unavailable,
        // Any other failure of the search.
        Failed,
    };

    explicit SpotifySearchError(Reason reason);

    Reason reason() const { return m_reason; }

private:
    Reason m_reason;
};

} // namespace velkin
