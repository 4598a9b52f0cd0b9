#pragma once

#include "Core/Spotify/SpotifyPlaying.h"
#include "Core/Spotify/SpotifySearching.h"

namespace velkin {

// The two services a turn's music request needs: one finds what the user
// asked for, the other plays it or controls playback.
struct SpotifyService {
    SpotifySearching& searcher;
    SpotifyPlaying& player;
};

} // namespace velkin
