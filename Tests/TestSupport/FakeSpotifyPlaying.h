#pragma once

#include "Core/Spotify/SpotifyPlaying.h"

#include <QList>
#include <QStringList>

namespace velkin {

// Answers every play and control with `outcome`; a cancelled request is not
// recorded and does nothing, as the real player.
class FakeSpotifyPlaying final : public SpotifyPlaying {
public:
    SpotifyOutcome outcome = SpotifyOutcome::Played;
    QList<SpotifyItem> played;
    QList<SpotifyControl> controls;
    QStringList openedSearches;

    QCoro::Task<SpotifyOutcome> play(SpotifyItem item, CancelToken cancel) override
    {
        if (cancel.isCancelled())
            co_return SpotifyOutcome::NothingToDo;
        played.append(std::move(item));
        co_return outcome;
    }

    QCoro::Task<SpotifyOutcome> control(SpotifyControl control, CancelToken cancel) override
    {
        if (cancel.isCancelled())
            co_return SpotifyOutcome::NothingToDo;
        controls.append(control);
        co_return outcome;
    }

    void openSearch(const QString& query) override { openedSearches.append(query); }
};

} // namespace velkin
