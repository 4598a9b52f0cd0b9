#include "Core/Spotify/SpotifyRequest.h"

#include "Core/Support/EnumText.h"
#include "Core/Support/Text.h"

namespace velkin {

namespace {

constexpr EnumText<SpotifyKind, 4> kindText({ {
    { SpotifyKind::Track, u"track" },
    { SpotifyKind::Album, u"album" },
    { SpotifyKind::Artist, u"artist" },
    { SpotifyKind::Playlist, u"playlist" },
} });

constexpr EnumText<SpotifyControl, 4> controlText({ {
    { SpotifyControl::Pause, u"pause" },
    { SpotifyControl::Resume, u"resume" },
    { SpotifyControl::Next, u"next" },
    { SpotifyControl::Previous, u"previous" },
} });

} // namespace

QString toString(SpotifyKind kind)
{
    return kindText.toString(kind);
}

std::optional<SpotifyKind> spotifyKindFromString(QStringView text)
{
    return kindText.fromString(text);
}

QString toString(SpotifyControl control)
{
    return controlText.toString(control);
}

std::optional<SpotifyControl> spotifyControlFromString(QStringView text)
{
    return controlText.fromString(text);
}

std::array<SpotifyKind, 4> SpotifyKinds::allCases()
{
    return kindText.allCases();
}

std::array<SpotifyControl, 4> SpotifyControls::allCases()
{
    return controlText.allCases();
}

std::optional<SpotifyRequest> SpotifyRequest::parse(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    const QStringView headPiece = colon < 0 ? text : text.first(colon);
    const QString head = Text::trimmedWhitespace(headPiece).toLower();

    if (colon < 0) {
        if (const auto control = spotifyControlFromString(head))
            return SpotifyRequest { Control { *control } };
        return std::nullopt;
    }

    const auto kind = spotifyKindFromString(head);
    if (!kind)
        return std::nullopt;
    const QString query = Text::prefixCharacters(Text::trimmedWhitespace(text.sliced(colon + 1)), queryLimit);
    if (query.isEmpty())
        return std::nullopt;
    return SpotifyRequest { Play { *kind, query } };
}

} // namespace velkin
