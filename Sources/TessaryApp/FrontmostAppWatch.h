#pragma once

#include "Core/Act/ActTarget.h"
#include "Core/Computer/ComputerApp.h"

#include <QObject>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace velkin {

// Follows which app is in front, so that a turn acts in the app the user
// works in, and in the one before it while this application's own window
// has the focus. The front process is read again whenever the window manager
// announces another active window, and, while none announces it (no window
// manager, or one without EWMH), every second; an app is only looked up when
// the front process changed. Main thread.
class FrontmostAppWatch final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        // The process of the active window, if any.
        std::function<std::optional<qint32>()> frontmostPID;
        // The running apps, as the computer driver names them.
        std::function<QCoro::Task<QList<ComputerApp>>()> runningApps;
        qint32 ownPid = 0;
    };

    struct Config {
        std::chrono::milliseconds interval { 1000 };
    };

    FrontmostAppWatch(Dependencies dependencies, Config config, QObject* parent = nullptr);

    // Reads the front app now, and then at every interval until the active
    // window is announced.
    void start();
    // The window manager named another active window.
    void activeWindowChanged();
    // Whether the window manager announces each new active window; while it
    // does, the front app is read only when it does.
    void setAnnouncesActiveWindow(bool announces);

    // The front app, unless it is this application or gives no target;
    // otherwise the last other app that was in front.
    std::optional<ActTarget> currentTarget() const;
    // The front app as last read, with its process.
    const std::optional<ComputerApp>& frontmost() const { return m_frontApp; }

    // What a running app gives as a target: nothing for this application and
    // for an app with neither name nor bundle identifier.
    static std::optional<ActTarget> target(const ComputerApp& app, qint32 ownPid);

private:
    void poll();
    QCoro::Task<void> lookUp(qint32 pid);

    Dependencies m_dependencies;
    Config m_config;
    QTimer m_timer;
    bool m_isStarted = false;
    bool m_announcesActiveWindow = false;
    std::optional<qint32> m_frontPid;
    std::optional<ComputerApp> m_frontApp;
    std::optional<ActTarget> m_lastOtherApp;
};

} // namespace velkin
