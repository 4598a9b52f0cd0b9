#pragma once

#include "Core/Spotify/SpotifyOutcome.h"

#include <QString>
#include <QStringView>

#include <optional>

// The sentences spoken after a music request. Spotify is driven through its
// media controls (MPRIS on the session bus).
namespace velkin::SpotifyLines {

inline constexpr QStringView notFound = u"I couldn't find that on Spotify.";
inline constexpr QStringView searchFailed = u"I couldn't search Spotify just now, so I opened the search for you.";
inline constexpr QStringView notInstalled = u"Spotify isn't on this computer, so I opened it in your browser.";
inline constexpr QStringView notInstalledControl = u"Spotify isn't on this computer.";
inline constexpr QStringView notAllowed
    = u"It's open in Spotify. Press play, or let me start music by allowing Velkin to use Spotify's media controls.";
inline constexpr QStringView failed = u"Spotify didn't start it, so I opened it for you.";
inline constexpr QStringView notAllowedControl
    = u"Let me control Spotify by allowing Velkin to use its media controls.";
inline constexpr QStringView failedControl = u"Spotify didn't answer.";

// The line to say after the player's outcome; nothing when it went through.
std::optional<QString> after(SpotifyOutcome outcome, bool isControl);

} // namespace velkin::SpotifyLines
