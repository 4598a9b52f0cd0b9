#pragma once

#include "Core/Spotify/SpotifyItem.h"
#include "Core/Spotify/SpotifyOutcome.h"
#include "Core/Spotify/SpotifyRequest.h"
#include "Core/Support/CancelToken.h"

#include <QCoro/QCoroTask>

#include <QString>

namespace velkin {

// Drives the music app: plays an item, performs a playback command, or opens
// a search for the user. A request whose cancel is cancelled starts, opens
// and commands nothing from then on, and ends `NothingToDo`.
class SpotifyPlaying {
public:
    virtual ~SpotifyPlaying() = default;

    virtual QCoro::Task<SpotifyOutcome> play(SpotifyItem item, CancelToken cancel) = 0;
    virtual QCoro::Task<SpotifyOutcome> control(SpotifyControl control, CancelToken cancel) = 0;
    virtual void openSearch(const QString& query) = 0;
};

} // namespace velkin
