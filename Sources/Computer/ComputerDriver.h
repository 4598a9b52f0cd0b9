#pragma once

#include "Computer/AccessibilityTree.h"
#include "Computer/AsyncSerial.h"
#include "Computer/ElementCollector.h"
#include "Computer/EventPosting.h"
#include "Computer/WindowCapturing.h"
#include "Computer/WorkspaceOpening.h"
#include "Core/Computer/KeyCombo.h"
#include "Core/Computer/ScreenshotGeometry.h"
#include "Core/Contracts/ComputerDriving.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Sleeper.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <optional>

namespace velkin {

// Carries out computer use for every caller: lists the running apps, reads
// an app's window into numbered elements and a screenshot, acts on elements
// through accessibility or posted input, and opens apps and web pages (the
// latter in a browser window of the actor's own, its task window). One lock
// orders every operation of every caller; element numbers are valid only for
// the actor and process whose last reading produced them.
class ComputerDriver final : public QObject, public ComputerDriving {
    Q_OBJECT
public:
    struct Dependencies {
        AccessibilityTree& tree;
        WindowCapturing& capture;
        EventPosting& poster;
        WorkspaceOpening& workspace;
        // Seconds since the user's last keyboard or pointer input.
        std::function<double()> secondsSinceInput;
        // What each key of the core's key table types on the current layout.
        std::function<KeyCombo::Layout()> layout;
        Sleeper& sleeper;
        // Where the application is installed, for the guard.
        QString ownBundlePath;
        // This process: its windows (approval cards, the dock, the notch) are
        // never driven, so an agent can never approve itself.
        qint32 ownPid = 0;
        // Called whenever an operation finds accessibility or capture
        // unavailable.
        std::function<void()> onMissingPermission;
    };

    // After an action, before the window is read again.
    static constexpr std::chrono::milliseconds settleTime { 300 };
    // Input-idle time after which the user counts as not typing.
    static constexpr std::chrono::milliseconds quietTime { 1500 };
    // The longest wait for the user to stop typing.
    static constexpr std::chrono::milliseconds busyLimit { 20000 };
    // The longest wait for a launched app's or a browser's new window.
    static constexpr std::chrono::milliseconds windowWait { 10000 };
    static constexpr std::chrono::milliseconds windowPoll { 250 };
    // How long the front is given back after a task window opened.
    static constexpr std::chrono::milliseconds frontWatchTime { 1500 };
    // Pause before the one retry of an empty screenshot.
    static constexpr std::chrono::milliseconds captureRetry { 300 };
    static constexpr int linesPerPage = 10;

    explicit ComputerDriver(Dependencies dependencies, CollectionLimits limits = {},
        QObject* parent = nullptr);
    ~ComputerDriver() override;

    using ComputerDriving::apps;
    QCoro::Task<QList<ComputerApp>> apps(bool includingWindows) override;
    QCoro::Task<std::optional<ComputerState>> perform(ComputerAction action, ComputerActor actor,
        CancelToken cancel) override;
    QCoro::Task<void> endTask(ComputerActor actor) override;

    // The URL schemes an open-link action accepts.
    static const QStringList& openableSchemes();

    // The first window whose title contains the name (case ignored), else
    // the focused, main, standard or first window; nothing for none.
    static std::optional<AccessibilityWindow> pick(const QList<AccessibilityWindow>& windows,
        const std::optional<QString>& name);
    // A text field labelled as a browser's address bar.
    static bool isAddressBar(const NodeAttributes& attributes);

private:
    struct Reading {
        QList<AccessibilityNode> nodes;
        ScreenshotGeometry geometry;
        AccessibilityNode window;
    };
    struct StoredReading {
        ComputerActor actor;
        qint32 pid = 0;
        Reading reading;
    };
    struct TaskWindow {
        qint32 pid = 0;
        QString bundleID;
        std::optional<quint32> windowID;
        AccessibilityNode node;
    };
    struct Element {
        AccessibilityNode node;
        NodeAttributes attributes;
    };

    QCoro::Task<std::optional<ComputerState>> performNow(ComputerAction action, ComputerActor actor);
    // Throws CancelledError once the action in hand is cancelled: checked
    // at the start, at each step of the busy wait and before each effect.
    // Once something was done, the action runs to its settle read.
    void throwIfCancelled() const;

    // Reading.
    QCoro::Task<ComputerState> read(ComputerApp app, std::optional<QString> windowTitle, ComputerActor actor,
        std::optional<AccessibilityNode> preferred);
    QCoro::Task<ComputerState> settled(ComputerApp app, ComputerActor actor, std::optional<QString> note);
    QCoro::Task<std::optional<QByteArray>> captureRetryingOnce(quint32 windowID, QSizeF pixelSize);
    const Reading& latestReading(const ComputerApp& app, const ComputerActor& actor) const;
    QCoro::Task<Element> element(qint64 number, ComputerApp app, ComputerActor actor);
    Reading* storedReading(const ComputerActor& actor, qint32 pid);
    void store(const ComputerActor& actor, qint32 pid, Reading reading);
    void forget(const ComputerActor& actor, qint32 pid);

    // Acting.
    QCoro::Task<ComputerApp> resolve(QString name, ComputerActor actor);
    void refuse(const OpenableApp& app, const ComputerActor& actor) const;
    void refuse(const ComputerApp& app, const ComputerActor& actor) const;
    QCoro::Task<void> waitIfBusy(ComputerApp app, bool typing);
    QCoro::Task<ComputerState> click(ComputerApp app, ClickTarget target, int clicks, MouseButton button,
        ComputerActor actor);
    QCoro::Task<ComputerState> postClick(ComputerApp app, QPointF point, int clicks, MouseButton button,
        ComputerActor actor);
    QCoro::Task<ComputerState> type(QString text, std::optional<qint64> number, ComputerApp app, ComputerActor actor);
    QCoro::Task<ComputerState> setValue(qint64 number, QString value, ComputerApp app, ComputerActor actor);
    QCoro::Task<ComputerState> press(KeyCombo combo, ComputerApp app, ComputerActor actor);
    QCoro::Task<ComputerState> scroll(ComputerApp app, std::optional<ClickTarget> target, ScrollDirection direction,
        int pages, ComputerActor actor);
    QCoro::Task<QPointF> pointOf(ClickTarget target, ComputerApp app, ComputerActor actor);
    void requireInFront(const ComputerApp& app) const;
    void requireUnderPoint(const ComputerApp& app, QPointF point) const;

    // Opening.
    QCoro::Task<ComputerState> openApp(QString name, ComputerActor actor);
    QCoro::Task<std::optional<ComputerState>> openURL(QUrl url, std::optional<QString> appName, ComputerActor actor);
    QCoro::Task<std::optional<OpenableApp>> taskBrowser(std::optional<QString> appName, ComputerActor actor);

    // Task windows.
    QCoro::Task<ComputerState> openInTaskWindow(QUrl url, OpenableApp browser, ComputerActor actor);
    QCoro::Task<ComputerState> openNewTaskWindow(QUrl url, OpenableApp browser, ComputerActor actor);
    std::optional<AccessibilityWindow> liveTaskWindow(const ComputerApp& app, const ComputerActor& actor,
        const QList<AccessibilityWindow>& windows) const;
    QCoro::Task<std::optional<AccessibilityWindow>> requireTaskWindow(ComputerApp app, ComputerActor actor);
    QCoro::Task<std::optional<AccessibilityNode>> addressBar(AccessibilityNode window);
    QCoro::Task<void> watchFront(std::optional<qint32> previousFront, qint32 browserPID, CancelToken stop);
    const TaskWindow* taskWindow(const ComputerActor& actor) const;

    QCoro::Task<QList<ComputerApp>> runningApps();

    Dependencies m_dependencies;
    CollectionLimits m_limits;
    AsyncSerial m_serial;
    QList<StoredReading> m_readings;
    QList<std::pair<ComputerActor, TaskWindow>> m_taskWindows;
    CancelToken m_frontWatch;
    // The cancel of the action holding the lock.
    CancelToken m_cancel;
};

} // namespace velkin
