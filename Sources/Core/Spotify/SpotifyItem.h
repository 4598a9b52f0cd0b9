#pragma once

#include "Core/Spotify/SpotifyRequest.h"

#include <QRegularExpression>
#include <QString>
#include <QStringView>
#include <QUrl>

#include <optional>

namespace velkin {

// The best match of a music search.
struct SpotifyItem {
    // The item's Spotify URI, such as "spotify:track:" and a 22-character id.
    QString uri;
    QString name;
    // Whom the item is by, as the search gives it.
    std::optional<QString> by;

    bool operator==(const SpotifyItem&) const = default;

    // The whole text is "spotify:", one of the four kinds in lower case, ":"
    // and exactly 22 ASCII letters or digits.
    static bool isValidURI(QStringView text);
    // Whole-text matching, built once.
    static const QRegularExpression& uriPattern();

    // Each of these is nothing for an invalid URI.
    std::optional<SpotifyKind> kind() const;
    std::optional<QString> id() const;
    // The item's page in the web player.
    std::optional<QUrl> webURL() const;
};

} // namespace velkin
