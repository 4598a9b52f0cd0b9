/*
 * Runs xcompmgr on a test's X server and takes the ownership of _NET_WM_CM_S0 as the sign that it
 * is working: the constructor returns once it is owned, crash() once it no longer is.
 */
#include "TestSupport/CompositingManager.h"

#include "TestSupport/XScreenReader.h"

#include <csignal>

namespace velkin {

using namespace std::chrono_literals;

CompositingManager::CompositingManager(const XServer& server)
    : m_server(server)
    , m_process(std::make_unique<TestProcess>(QStringLiteral("xcompmgr"), QStringList(), server.environment()))
{
    if (!waitUntil([&server] { return runs(server); }, 10s))
        throw TestEnvironmentError("xcompmgr did not take the screen: " + m_process->errorOutput().toStdString());
}

void CompositingManager::crash()
{
    // SIGKILL leaves no chance for a tidy exit; the X server gives up the selection itself when
    // the connection drops, hence the wait.
    signalProcess(m_process->pid(), SIGKILL);
    if (!waitUntil([this] { return !runs(m_server); }, 10s))
        throw TestEnvironmentError("the compositing manager's selection outlived it");
}

std::unique_ptr<ProcessStall> CompositingManager::stall() const
{
    return std::make_unique<ProcessStall>(m_process->pid());
}

bool CompositingManager::runs(const XServer& server)
{
    return XScreenReader(server).isOwned("_NET_WM_CM_S0");
}

qint64 CompositingManager::pid() const
{
    return m_process->pid();
}

} // namespace velkin
