#pragma once

#include "Core/Spotify/SpotifySearching.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"

#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace velkin {

// Music search through the Velkin server: turns a spoken request into the
// one playable item the server picked, or nothing. Every failure, a refused
// sign-in included, is SpotifySearchError::Failed, except the server saying
// music search is not offered now (Unavailable); an item whose URI is not a
// valid Spotify URI counts as a failure.
class SpotifyClient final : public SpotifySearching {
public:
    // `market`: the user's region code; sent only when it is two upper-case
    // Latin letters.
    SpotifyClient(std::shared_ptr<const ServerTransport> transport, std::optional<QString> market);

    QCoro::Task<std::optional<SpotifyItem>> search(QString query, SpotifyKind kind) override;

    // The query travels unchanged.
    static HTTPRequest searchRequest(const QUrl& baseURL, const QString& query, SpotifyKind kind,
        const std::optional<QString>& market);

private:
    std::shared_ptr<const ServerTransport> m_transport;
    std::optional<QString> m_market;
};

} // namespace velkin
