/*
 * Words the result of a turn's music request and speaks it at the end of the turn. A play request
 * awaits the search that startMusic began, then plays the item it found; a pause was already
 * carried out there, so its stored outcome only needs wording; other controls are sent from here.
 * Each branch leaves its words in one optional line, which the shared ending speaks. The guard and
 * the cancel token are checked after each of these waits, before the result is used.
 */
#include "Session/InteractionCoordinator.h"

#include "Core/Spotify/SpotifyLines.h"
#include "Core/Support/ErrorText.h"
#include "Core/Support/Log.h"

namespace velkin {

// Ends a turn's music request with the result line. A turn cancelled
// meanwhile says nothing.
QCoro::Task<void> InteractionCoordinator::finishSpotify(VoiceTurn::Music music, CancelToken cancel)
{
    QPointer guard(this);
    const SpotifyService& spotify = *m_dependencies.spotify;
    // A pause with a stored outcome has nothing left to wait for, so it goes straight to speaking
    // without showing the thinking state.
    if (!music.pauseOutcome) {
        setState(SessionState::thinking());
        setActivity(BuddyMode::thinking());
    }

    std::optional<QString> line;
    if (const auto* play = std::get_if<SpotifyRequest::Play>(&music.request.value)) {
        std::optional<SpotifyItem> item;
        bool searchFailed = false;
        if (music.search) {
            // Caught here so that a failed search stays distinct from an empty one: a failure
            // opens the query in the player, an empty result only says so.
            try {
                item = co_await *music.search;
            } catch (...) {
                qCCritical(Log::session()).noquote()
                    << QStringLiteral("Music search failed: %1").arg(errorText(std::current_exception()));
                searchFailed = true;
            }
        }
        if (!guard || cancel.isCancelled())
            co_return;
        if (searchFailed) {
            spotify.player.openSearch(play->query);
            line = SpotifyLines::searchFailed.toString();
        } else if (!item) {
            line = SpotifyLines::notFound.toString();
        } else {
            auto playing = spotify.player.play(*item, cancel);
            const auto outcome = co_await playing;
            if (!guard || cancel.isCancelled())
                co_return;
            line = SpotifyLines::after(outcome, false);
        }
    } else {
        const auto control = std::get<SpotifyRequest::Control>(music.request.value).control;
        if (control == SpotifyControl::Pause) {
            // Carried out as soon as the reply was read; only its line is left.
            if (!music.pauseOutcome)
                co_return;
            line = SpotifyLines::after(*music.pauseOutcome, true);
        } else {
            auto controlling = spotify.player.control(control, cancel);
            const auto outcome = co_await controlling;
            if (!guard || cancel.isCancelled())
                co_return;
            line = SpotifyLines::after(outcome, true);
        }
    }
    // Without a line nothing is spoken, and the speaking state is never entered.
    if (cancel.isCancelled() || !line)
        co_return;
    setState(SessionState::speaking());
    setActivity(BuddyMode::speaking());
    auto speaking = speakText(*line);
    co_await speaking;
}

} // namespace velkin
