/*
 * Both play and control run through the same stages: check the installation, get the app running,
 * settle the permission, then send the command. Only play has a fallback, opening the item's link
 * when a later stage fails, and it still reports that as a failure or a refusal. The helpers
 * return plain answers even when cancelled, so the callers test the token before they interpret
 * them.
 */
#include "Computer/SpotifyApp.h"

#include "Core/Spotify/SpotifyLinks.h"

namespace velkin {

// Cancellation is looked at before anything is started, opened or
// commanded, and after every wait: a stopped request does nothing more.
QCoro::Task<SpotifyOutcome> SpotifyApp::play(SpotifyItem item, CancelToken cancel)
{
    SpotifySystem& system = m_dependencies.system;
    if (cancel.isCancelled())
        co_return SpotifyOutcome::NothingToDo;
    if (!system.isInstalled()) {
        if (const auto web = item.webURL())
            system.open(*web);
        co_return SpotifyOutcome::NotInstalled;
    }
    if (!SpotifyItem::isValidURI(item.uri))
        co_return SpotifyOutcome::Failed;
    const QUrl link(item.uri);
    const bool running = co_await ensureRunning(cancel);
    // ensureRunning() also gives false when cancelled, so without this test a stopped request
    // would open the link below.
    if (cancel.isCancelled())
        co_return SpotifyOutcome::NothingToDo;
    if (!running) {
        system.open(link);
        co_return SpotifyOutcome::Failed;
    }
    const SpotifyPermission permission = co_await settledPermission(cancel);
    if (cancel.isCancelled())
        co_return SpotifyOutcome::NothingToDo;
    // Only a clear refusal stops here. NotRunning and Unknown go on to the command, whose own
    // result decides.
    if (permission == SpotifyPermission::Refused) {
        system.open(link);
        co_return SpotifyOutcome::NotAllowed;
    }
    if (co_await system.play(item.uri))
        co_return SpotifyOutcome::Played;
    system.open(link);
    co_return SpotifyOutcome::Failed;
}

QCoro::Task<SpotifyOutcome> SpotifyApp::control(SpotifyControl control, CancelToken cancel)
{
    SpotifySystem& system = m_dependencies.system;
    if (cancel.isCancelled())
        co_return SpotifyOutcome::NothingToDo;
    if (!system.isInstalled())
        co_return SpotifyOutcome::NotInstalled;
    const bool wasRunning = co_await system.isRunning();
    if (cancel.isCancelled())
        co_return SpotifyOutcome::NothingToDo;
    if (!wasRunning) {
        // Pause, next and previous have nothing to act on in a closed app, so only a resume is
        // worth starting it for.
        if (control != SpotifyControl::Resume)
            co_return SpotifyOutcome::NothingToDo;
        const bool running = co_await ensureRunning(cancel);
        if (cancel.isCancelled())
            co_return SpotifyOutcome::NothingToDo;
        if (!running)
            co_return SpotifyOutcome::Failed;
    }
    const SpotifyPermission permission = co_await settledPermission(cancel);
    if (cancel.isCancelled())
        co_return SpotifyOutcome::NothingToDo;
    if (permission == SpotifyPermission::Refused)
        co_return SpotifyOutcome::NotAllowed;
    co_return co_await system.control(control) ? SpotifyOutcome::Played : SpotifyOutcome::Failed;
}

void SpotifyApp::openSearch(const QString& query)
{
    // The "spotify:" form needs the app to handle it; without the app the search goes to the web
    // player. When no link can be made from the query, nothing opens.
    const auto link = m_dependencies.system.isInstalled() ? SpotifyLinks::searchURI(query)
                                                          : SpotifyLinks::webSearchURL(query);
    if (link)
        m_dependencies.system.open(*link);
}

QCoro::Task<bool> SpotifyApp::ensureRunning(CancelToken cancel)
{
    SpotifySystem& system = m_dependencies.system;
    if (co_await system.isRunning())
        co_return true;
    if (cancel.isCancelled())
        co_return false;
    system.launchHidden();
    // Sleeps before each look, so 20 checks 500 ms apart give the app about 10 seconds to appear,
    // plus the time the checks themselves take.
    for (int check = 0; check < launchChecks; ++check) {
        co_await m_dependencies.sleeper.sleep(checkInterval, cancel);
        if (cancel.isCancelled())
            co_return false;
        if (co_await system.isRunning()) {
            // An app that was running from the start returned above and skips this 2 second pause,
            // which is only for one just launched.
            co_await m_dependencies.sleeper.sleep(launchSettle, cancel);
            co_return !cancel.isCancelled();
        }
    }
    co_return false;
}

// Allowed and Refused are final. NotRunning and Unknown may pass, so they are asked about a second
// time after 1 second, and that second answer stands whatever it is.
QCoro::Task<SpotifyPermission> SpotifyApp::settledPermission(CancelToken cancel)
{
    const SpotifyPermission first = co_await m_dependencies.system.permission();
    if (first == SpotifyPermission::Allowed || first == SpotifyPermission::Refused || cancel.isCancelled())
        co_return first;
    co_await m_dependencies.sleeper.sleep(permissionRetry, cancel);
    if (cancel.isCancelled())
        co_return first;
    co_return co_await m_dependencies.system.permission();
}

} // namespace velkin
