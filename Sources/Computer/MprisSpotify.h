#pragma once

#include "Computer/SpotifySystem.h"
#include "Computer/WorkspaceOpening.h"

#include <QDBusConnection>

#include <chrono>
#include <optional>

namespace velkin {

// The Spotify desktop app over its MPRIS interface on the session bus
// (org.mpris.MediaPlayer2.spotify). The desktop asks no permission to
// command a player: one that answers is allowed, one that is gone is not
// running.
class MprisSpotify final : public SpotifySystem {
public:
    static constexpr std::chrono::milliseconds callTimeout { 5000 };

    explicit MprisSpotify(WorkspaceOpening& workspace);
    ~MprisSpotify() override;

    static QString service();

    bool isInstalled() override;
    QCoro::Task<bool> isRunning() override;
    void launchHidden() override;
    QCoro::Task<SpotifyPermission> permission() override;
    QCoro::Task<bool> play(QString uri) override;
    QCoro::Task<bool> control(SpotifyControl control) override;
    void open(QUrl url) override;

private:
    std::optional<OpenableApp> app();
    QCoro::Task<bool> command(QString method, QVariantList arguments);

    WorkspaceOpening& m_workspace;
    QString m_connectionName;
    QDBusConnection m_bus;
};

} // namespace velkin
