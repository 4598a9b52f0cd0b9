#include "Core/Spotify/SpotifyLines.h"

namespace velkin::SpotifyLines {

std::optional<QString> after(SpotifyOutcome outcome, bool isControl)
{
    switch (outcome) {
    case SpotifyOutcome::Played:
    case SpotifyOutcome::NothingToDo:
        return std::nullopt;
    case SpotifyOutcome::NotInstalled:
        return (isControl ? notInstalledControl : notInstalled).toString();
    case SpotifyOutcome::NotAllowed:
        return (isControl ? notAllowedControl : notAllowed).toString();
    case SpotifyOutcome::Failed:
        return (isControl ? failedControl : failed).toString();
    }
    return std::nullopt;
}

} // namespace velkin::SpotifyLines
