/*
 * Builds the parts of the live driver in dependency order and hands each to those that need it,
 * with the driver last because it refers to nearly all the others. One X connection is shared by
 * the window list, the key poster and the idle timer. When it can't be opened, the window list and
 * the timer stay null and the callbacks supply substitutes.
 */
#include "Computer/SystemComputer.h"

#include <QCoreApplication>

#include <limits>
#include <unistd.h>

namespace velkin {

SystemComputer::SystemComputer(Settings settings)
{
    m_x = X11Connection::open();
    if (m_x)
        m_windows = std::make_shared<EwmhWindows>(m_x);
    // The callbacks capture this shared copy rather than `this`, so they keep the window list
    // alive themselves.
    std::shared_ptr<EwmhWindows> windows = m_windows;
    m_tree = std::make_unique<AtspiTree>(AtspiTree::Dependencies {
        .frontmostPID = [windows]() { return windows ? windows->activePID() : std::nullopt; },
        .serverWindows =
            [windows](qint32 pid) {
                QList<AtspiTree::ServerWindow> result;
                if (windows) {
                    for (const EwmhWindows::Window& window : windows->windows(pid))
                        result.append(AtspiTree::ServerWindow { window.id, window.frame, window.outerFrame });
                }
                return result;
            },
    });
    m_poster = std::make_unique<XTestPoster>(XTestPoster::Dependencies { m_x, settings.postedKeys, settings.clock });
    m_posting = std::make_unique<XTestEventPosting>(*m_poster, settings.sleeper);
    m_capture = std::make_unique<X11WindowCapture>(qgetenv("DISPLAY"), settings.sleeper);
    m_workspace = std::make_unique<DesktopWorkspace>(m_windows);
    if (m_x)
        m_idle = std::make_unique<X11IdleTime>(m_x);
    // Plain pointers suffice for the driver's callbacks: m_driver is declared last and so
    // destroyed first, before what they point to.
    X11IdleTime* idle = m_idle.get();
    XTestPoster* poster = m_poster.get();
    m_driver = std::make_unique<ComputerDriver>(ComputerDriver::Dependencies {
        .tree = *m_tree,
        .capture = *m_capture,
        .poster = *m_posting,
        .workspace = *m_workspace,
        .secondsSinceInput = [idle] { return idle ? idle->seconds() : std::numeric_limits<double>::max(); },
        .layout = [poster] { return poster->layout(); },
        .sleeper = settings.sleeper,
        .ownBundlePath = settings.ownBundlePath,
        .ownPid = qint32(::getpid()),
        .onMissingPermission = settings.onMissingPermission,
    });
}

SystemComputer::~SystemComputer() = default;

// Without a timer the time is infinite, so a caller comparing it with a threshold sees a long idle
// session.
double SystemComputer::secondsSinceInput() const
{
    return m_idle ? m_idle->seconds() : std::numeric_limits<double>::infinity();
}

} // namespace velkin
