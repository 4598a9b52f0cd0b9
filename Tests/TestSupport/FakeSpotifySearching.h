#pragma once

#include "Core/Spotify/SpotifySearching.h"

#include <QList>

#include <exception>

namespace velkin {

// Finds `item` for every search, or throws `failure`.
class FakeSpotifySearching final : public SpotifySearching {
public:
    struct Search {
        QString query;
        SpotifyKind kind = SpotifyKind::Track;
        bool operator==(const Search&) const = default;
    };

    std::optional<SpotifyItem> item;
    std::exception_ptr failure;
    QList<Search> searches;

    QCoro::Task<std::optional<SpotifyItem>> search(QString query, SpotifyKind kind) override
    {
        Search search { std::move(query), kind };
        searches.append(std::move(search));
        if (failure)
            std::rethrow_exception(failure);
        // A copy: co_return moves from a member it is given.
        co_return std::optional<SpotifyItem>(item);
    }
};

} // namespace velkin
