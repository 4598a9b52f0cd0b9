#pragma once

#include "Core/Spotify/SpotifyItem.h"
#include "Core/Spotify/SpotifyRequest.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <optional>

namespace velkin {

// Finds the best item of a kind for a search text.
class SpotifySearching {
public:
    virtual ~SpotifySearching() = default;

    // Nothing when there is no match; throws SpotifySearchError. An item
    // whose URI is not valid counts as a failed search.
    virtual QCoro::Task<std::optional<SpotifyItem>> search(QString query, SpotifyKind kind) = 0;
};

} // namespace velkin
