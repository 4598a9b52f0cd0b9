#pragma once

#include "Computer/SpotifySystem.h"

#include <QList>
#include <QStringList>

namespace velkin {

// A music app whose state a test sets. `runningAfterChecks` makes a launched
// app show up at that running check; permissions are answered in order
// (`Allowed` once they run out). Records launches, commands and links.
class FakeSpotifySystem final : public SpotifySystem {
public:
    bool installed = true;
    bool running = true;
    std::optional<int> runningAfterChecks;
    QList<SpotifyPermission> permissions;
    bool commandsSucceed = true;

    int launches = 0;
    int runningChecks = 0;
    QStringList commands;
    QStringList opened;

    bool isInstalled() override { return installed; }

    QCoro::Task<bool> isRunning() override
    {
        ++runningChecks;
        if (!running && launches > 0 && runningAfterChecks && runningChecks > *runningAfterChecks)
            running = true;
        co_return running;
    }

    void launchHidden() override
    {
        ++launches;
        runningChecks = 0;
    }

    QCoro::Task<SpotifyPermission> permission() override
    {
        co_return permissions.isEmpty() ? SpotifyPermission::Allowed : permissions.takeFirst();
    }

    QCoro::Task<bool> play(QString uri) override
    {
        commands.append(QStringLiteral("play ") + uri);
        co_return commandsSucceed;
    }

    QCoro::Task<bool> control(SpotifyControl control) override
    {
        commands.append(QStringLiteral("control %1").arg(int(control)));
        co_return commandsSucceed;
    }

    void open(QUrl url) override { opened.append(url.toString()); }
};

} // namespace velkin
