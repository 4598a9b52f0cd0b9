#pragma once

namespace velkin {

// How the music player carried out a play or control request.
enum class SpotifyOutcome {
    Played,
    // Nothing needed doing (a pause while the app is not running), or the
    // turn was cancelled.
    NothingToDo,
    NotInstalled,
    // The user has not allowed this application to control the app.
    NotAllowed,
    Failed,
};

} // namespace velkin
