#pragma once

#include "Core/Spotify/SpotifyItem.h"
#include "Core/Spotify/SpotifyRequest.h"

#include <QString>
#include <QStringView>

#include <optional>

// The scripts sent to the Spotify desktop app; it must answer within five
// seconds or the script fails.
namespace velkin::SpotifyScript {

inline constexpr QStringView bundleID = u"com.spotify.client";

// Plays the item's URI (albums, artists and playlists too); only for a valid
// URI, so no quote can get into the script.
std::optional<QString> play(const SpotifyItem& item);
QString control(SpotifyControl control);

} // namespace velkin::SpotifyScript
