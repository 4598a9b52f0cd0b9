/*
 * Tracks the front process and looks up its app when the process id changes. `poll` is driven by
 * the timer or by window announcements; it stores the id and starts `lookUp`, which fills in the
 * app later. `currentTarget` combines the two with the last other app, so it also has an answer
 * between them.
 */
#include "TessaryApp/FrontmostAppWatch.h"

#include "Core/Support/Detach.h"
#include "Core/Support/Log.h"

#include <QPointer>

#include <algorithm>

namespace velkin {

FrontmostAppWatch::FrontmostAppWatch(Dependencies dependencies, Config config, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_config(config)
{
    m_timer.setInterval(m_config.interval);
    connect(&m_timer, &QTimer::timeout, this, &FrontmostAppWatch::poll);
}

void FrontmostAppWatch::start()
{
    m_isStarted = true;
    // Polls even when windows are announced, since the window already in front may not be
    // announced again.
    poll();
    if (!m_announcesActiveWindow)
        m_timer.start();
}

void FrontmostAppWatch::activeWindowChanged()
{
    if (m_isStarted)
        poll();
}

void FrontmostAppWatch::setAnnouncesActiveWindow(bool announces)
{
    if (announces == m_announcesActiveWindow)
        return;
    m_announcesActiveWindow = announces;
    if (!m_isStarted)
        return;
    // A window manager that came or went may have changed the front window.
    poll();
    if (announces)
        m_timer.stop();
    else
        m_timer.start();
}

std::optional<ActTarget> FrontmostAppWatch::currentTarget() const
{
    // Compared by process id, which is known before the lookup has answered.
    const bool frontIsOwn = m_frontPid == m_dependencies.ownPid;
    const std::optional<ActTarget> front = m_frontApp ? target(*m_frontApp, m_dependencies.ownPid) : std::nullopt;
    return ActTarget::choose(front, frontIsOwn, m_lastOtherApp);
}

std::optional<ActTarget> FrontmostAppWatch::target(const ComputerApp& app, qint32 ownPid)
{
    // Whatever holds the active window is a regular app on this desktop.
    const std::optional<QString> name = app.name.isEmpty() ? std::nullopt : std::optional(app.name);
    return ActTarget::candidate(name, app.bundleID, true, app.pid == ownPid);
}

void FrontmostAppWatch::poll()
{
    const std::optional<qint32> pid = m_dependencies.frontmostPID();
    if (pid == m_frontPid)
        return;
    m_frontPid = pid;
    // Cleared at once, so the previous app is not reported under the new process.
    m_frontApp.reset();
    if (pid)
        detach(lookUp(*pid), this, Log::session());
}

QCoro::Task<void> FrontmostAppWatch::lookUp(qint32 pid)
{
    QPointer guard(this);
    auto listing = m_dependencies.runningApps();
    const QList<ComputerApp> apps = co_await listing;
    // If the front moves from process 100 to 200 during the lookup, the answer for 100 is dropped.
    if (!guard || m_frontPid != pid)
        co_return;
    const auto found = std::find_if(apps.begin(), apps.end(), [pid](const ComputerApp& app) { return app.pid == pid; });
    if (found == apps.end())
        co_return;
    m_frontApp = *found;
    // This application gives no target, so focusing its window keeps the earlier app.
    if (const auto other = target(*found, m_dependencies.ownPid))
        m_lastOtherApp = other;
}

} // namespace velkin
