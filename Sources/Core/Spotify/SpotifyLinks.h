#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

// Links that open a music search in the Spotify app or in its web player.
namespace velkin::SpotifyLinks {

// The web player's address.
inline constexpr QStringView webPlayer = u"https://open.spotify.com/";

// The search text as UTF-8 with every byte percent-encoded except those of
// letters and digits (any script) and "-", ".", "_", "~"; nothing for a text
// that is not valid UTF-16.
std::optional<QString> encoded(QStringView text);

// "spotify:search:" and the encoded text.
std::optional<QUrl> searchURI(QStringView text);
// The web player's "search/" and the encoded text.
std::optional<QUrl> webSearchURL(QStringView text);

} // namespace velkin::SpotifyLinks
