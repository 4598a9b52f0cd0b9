#include "Core/Spotify/SpotifySearchError.h"

namespace velkin {

SpotifySearchError::SpotifySearchError(Reason reason)
    : Error(reason == Reason::Unavailable ? QStringLiteral("Music search isn't available right now.")
                                          : QStringLiteral("The music search failed."))
    , m_reason(reason)
{
}

} // namespace velkin
