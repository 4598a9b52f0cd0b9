#pragma once

#include "Core/Spotify/SpotifyRequest.h"

#include <QCoro/QCoroTask>

#include <QString>
#include <QUrl>

namespace velkin {

// Whether the music app takes commands from this application now.
enum class SpotifyPermission { Allowed, Refused, NotRunning, Unknown };

// The desktop's music app, as SpotifyApp drives it.
class SpotifySystem {
public:
    virtual ~SpotifySystem() = default;

    virtual bool isInstalled() = 0;
    virtual QCoro::Task<bool> isRunning() = 0;
    // Starts the app; returns at once.
    virtual void launchHidden() = 0;
    virtual QCoro::Task<SpotifyPermission> permission() = 0;
    // Plays a valid "spotify:" URI; whether the app took it.
    virtual QCoro::Task<bool> play(QString uri) = 0;
    virtual QCoro::Task<bool> control(SpotifyControl control) = 0;
    // Opens a link with the desktop's handler.
    virtual void open(QUrl url) = 0;
};

} // namespace velkin
