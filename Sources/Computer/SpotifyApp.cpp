#include "Computer/SpotifyApp.h"

#include "Core/Spotify/SpotifyLinks.h"

namespace velkin {

QCoro::Task<SpotifyOutcome> SpotifyApp::play(SpotifyItem item)
{
    SpotifySystem& system = m_dependencies.system;
    if (!system.isInstalled()) {
        if (const auto web = item.webURL())
            system.open(*web);
        co_return SpotifyOutcome::NotInstalled;
    }
    if (!SpotifyItem::isValidURI(item.uri))
        co_return SpotifyOutcome::Failed;
    const QUrl link(item.uri);
    if (!co_await ensureRunning()) {
        system.open(link);
        co_return SpotifyOutcome::Failed;
    }
    if (co_await settledPermission() == SpotifyPermission::Refused) {
        system.open(link);
        co_return SpotifyOutcome::NotAllowed;
    }
    if (co_await system.play(item.uri))
        co_return SpotifyOutcome::Played;
    system.open(link);
    co_return SpotifyOutcome::Failed;
}

QCoro::Task<SpotifyOutcome> SpotifyApp::control(SpotifyControl control)
{
    SpotifySystem& system = m_dependencies.system;
    if (!system.isInstalled())
        co_return SpotifyOutcome::NotInstalled;
    if (!co_await system.isRunning()) {
        if (control != SpotifyControl::Resume)
            co_return SpotifyOutcome::NothingToDo;
        if (!co_await ensureRunning())
            co_return SpotifyOutcome::Failed;
    }
    if (co_await settledPermission() == SpotifyPermission::Refused)
        co_return SpotifyOutcome::NotAllowed;
    co_return co_await system.control(control) ? SpotifyOutcome::Played : SpotifyOutcome::Failed;
}

void SpotifyApp::openSearch(const QString& query)
{
    const auto link = m_dependencies.system.isInstalled() ? SpotifyLinks::searchURI(query)
                                                          : SpotifyLinks::webSearchURL(query);
    if (link)
        m_dependencies.system.open(*link);
}

QCoro::Task<bool> SpotifyApp::ensureRunning()
{
    SpotifySystem& system = m_dependencies.system;
    if (co_await system.isRunning())
        co_return true;
    system.launchHidden();
    for (int check = 0; check < launchChecks; ++check) {
        co_await m_dependencies.sleeper.sleep(checkInterval);
        if (co_await system.isRunning()) {
            co_await m_dependencies.sleeper.sleep(launchSettle);
            co_return true;
        }
    }
    co_return false;
}

QCoro::Task<SpotifyPermission> SpotifyApp::settledPermission()
{
    const SpotifyPermission first = co_await m_dependencies.system.permission();
    if (first == SpotifyPermission::Allowed || first == SpotifyPermission::Refused)
        co_return first;
    co_await m_dependencies.sleeper.sleep(permissionRetry);
    co_return co_await m_dependencies.system.permission();
}

} // namespace velkin
