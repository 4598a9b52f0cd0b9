#include "Core/Spotify/SpotifyScript.h"

namespace velkin::SpotifyScript {

namespace {

QString script(const QString& command)
{
    return QStringLiteral("with timeout of 5 seconds\ntell application id \"") + bundleID.toString()
        + QStringLiteral("\" to ") + command + QStringLiteral("\nend timeout");
}

} // namespace

std::optional<QString> play(const SpotifyItem& item)
{
    if (!SpotifyItem::isValidURI(item.uri))
        return std::nullopt;
    return script(QStringLiteral("play track \"") + item.uri + u'"');
}

QString control(SpotifyControl control)
{
    switch (control) {
    case SpotifyControl::Pause:
        return script(QStringLiteral("pause"));
    case SpotifyControl::Resume:
        return script(QStringLiteral("play"));
    case SpotifyControl::Next:
        return script(QStringLiteral("next track"));
    case SpotifyControl::Previous:
        return script(QStringLiteral("previous track"));
    }
    return script(QStringLiteral("pause"));
}

} // namespace velkin::SpotifyScript
