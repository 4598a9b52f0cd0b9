#pragma once

#include "Computer/SpotifySystem.h"
#include "Core/Spotify/SpotifyPlaying.h"
#include "Core/Support/Sleeper.h"

#include <chrono>

namespace velkin {

// Plays items and carries out playback commands in the Spotify desktop app,
// starting it when a play or a resume needs it, and falls back to the item's
// link (or the web player when the app is missing) when it cannot be
// commanded.
class SpotifyApp final : public SpotifyPlaying {
public:
    // How often, and how far apart, a launched app is looked for.
    static constexpr int launchChecks = 20;
    static constexpr std::chrono::milliseconds checkInterval { 500 };
    // After the app is first seen, before it is commanded.
    static constexpr std::chrono::milliseconds launchSettle { 2000 };
    static constexpr std::chrono::milliseconds permissionRetry { 1000 };

    struct Dependencies {
        SpotifySystem& system;
        Sleeper& sleeper;
    };

    explicit SpotifyApp(Dependencies dependencies) : m_dependencies(dependencies) { }

    QCoro::Task<SpotifyOutcome> play(SpotifyItem item, CancelToken cancel) override;
    QCoro::Task<SpotifyOutcome> control(SpotifyControl control, CancelToken cancel) override;
    void openSearch(const QString& query) override;

private:
    // Whether the app runs and is ready; false as soon as it is cancelled.
    QCoro::Task<bool> ensureRunning(CancelToken cancel);
    // The first answer once cancelled.
    QCoro::Task<SpotifyPermission> settledPermission(CancelToken cancel);

    Dependencies m_dependencies;
};

} // namespace velkin
