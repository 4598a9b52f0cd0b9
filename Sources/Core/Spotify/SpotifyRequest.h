#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <variant>

namespace velkin {

// What kind of thing a music request asks to play.
enum class SpotifyKind { Track, Album, Artist, Playlist };

// A playback command that needs no search.
enum class SpotifyControl { Pause, Resume, Next, Previous };

// "track", "album", "artist", "playlist".
QString toString(SpotifyKind kind);
// Exact raw values only.
std::optional<SpotifyKind> spotifyKindFromString(QStringView text);

// "pause", "resume", "next", "previous".
QString toString(SpotifyControl control);
// Exact raw values only.
std::optional<SpotifyControl> spotifyControlFromString(QStringView text);

namespace SpotifyKinds {
// Every kind, in declared order.
std::array<SpotifyKind, 4> allCases();
} // namespace SpotifyKinds

namespace SpotifyControls {
// Every command, in declared order.
std::array<SpotifyControl, 4> allCases();
} // namespace SpotifyControls

// What the music tag of a voice reply asks for: something to search for and
// play, or a playback command.
struct SpotifyRequest {
    struct Play {
        SpotifyKind kind = SpotifyKind::Track;
        QString query;
        bool operator==(const Play&) const = default;
    };

    struct Control {
        SpotifyControl control = SpotifyControl::Pause;
        bool operator==(const Control&) const = default;
    };

    // The longest search text kept, in user-perceived characters.
    static constexpr qsizetype queryLimit = 200;

    std::variant<Play, Control> value;

    bool operator==(const SpotifyRequest&) const = default;

    // Reads the tag's text: "pause" alone, or "track:<search text>". Only the
    // first ":" splits, so the search text may hold colons; its letter case
    // is kept. Anything else gives nothing.
    static std::optional<SpotifyRequest> parse(QStringView text);
};

} // namespace velkin
