#pragma once

#include "Core/Permissions/AlertWatch.h"
#include "Core/Permissions/PermissionProgress.h"
#include "Core/Permissions/SettingsWindow.h"
#include "Core/Support/CancelToken.h"
#include "Onboarding/Permissions/PermissionPanelModel.h"
#include "Onboarding/Permissions/PermissionPresenting.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

namespace velkin {

class AppSettings;
class Clock;
class Sleeper;

// Walks a new user through the three permissions in a panel under the notch
// while a scrim dims the desktop: turns clicks, system answers and timers
// into the walk's events, asks the system, opens the settings application,
// keeps the page saved so a restart resumes it, and watches on a 0.25 s
// ticker for what only a look can tell: the system's prompt, the
// microphone switched on in the settings application and the settings
// window (spotlit, placed beside the panel, with the drag tile over it).
// The ticker runs only while there is such a thing to watch; accessibility
// is not watched but announced, so a step waiting on it wakes nothing.
class PermissionFlow : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        // Granted now, without prompting.
        std::function<bool(PermissionKind)> isGranted;
        // Denied earlier, so no prompt will come.
        std::function<bool()> microphoneWasDenied;
        // Asks the system; the answer is used for the microphone only.
        std::function<void(PermissionKind, std::function<void(bool)>)> request;
        std::function<void(PermissionKind)> openSettings;
        // A real capture; true when it gave at least one image.
        std::function<QCoro::Task<bool>()> verifyCapture;
        std::function<std::optional<SettingsWindow>()> settingsWindow;
        // Moves the settings window's top-left corner to the point.
        std::function<bool(QPointF)> moveSettingsWindow;
        std::function<std::optional<QString>()> frontmostBundleID;
        std::function<std::optional<QSizeF>(const QString& displayID)> introBarSize;
        std::function<void()> hideIntroBar;
        std::function<void()> showCursorBuddy;
        std::function<void(const QString&)> greet;
        std::function<bool()> reduceMotion;
        Clock& clock;
        Sleeper& sleeper;
    };

    PermissionFlow(AppSettings& settings, PermissionPresenting& presenter, Dependencies dependencies,
        QObject* parent = nullptr);
    ~PermissionFlow() override;

    PermissionPanelModel& model() { return m_model; }
    const PermissionPage& page() const { return m_progress.page; }
    bool isRunning() const { return m_isRunning; }

    // After the intro, growing out of the intro bar of that display.
    void start(const std::optional<QString>& displayID);
    // After a restart in the middle of the walk; whether it resumed.
    bool resumeIfNeeded();
    // A shortened walk over what was revoked after the set-up; whether it opened.
    bool reopenForMissing();
    // At quit, keeps the dim up across a restart during the Screen Recording step.
    void holdScrimForQuit();
    // Ends a lingering hold over the settings window, leaving the scrim to the caller.
    void releaseScrim();
    // The desktop said accessibility may have been switched on or off, and
    // isGranted answers anew: the Accessibility step moves on at once when
    // it is now granted.
    void accessibilityChanged();

    std::function<void()> onFinished;
    std::function<void()> onReopenFinished;
    std::function<void(bool)> onRunningChanged;

private:
    enum class TimerScope { Page, Flow };

    PermissionSet currentMissing() const;
    void begin(PermissionProgress progress, const std::optional<QString>& displayID, std::optional<QSizeF> growFrom);
    void setRunning(bool running);
    void handle(PanelAction action);
    void apply(const PermissionEvent& event);
    void show(const PermissionPage& page, const PermissionPage& from);
    void enteredPage();
    void request(PermissionKind kind);
    void openSettings(PermissionKind kind);
    void close();
    void finishClose();
    void hideTile();
    // Starts the ticker when a tick has something to watch, stops it when not.
    void updateTicker();
    bool ticksHaveWork() const;
    void stopTicker();
    void schedule(double seconds, TimerScope scope, std::function<void()> action);
    QCoro::Task<void> runLater(double seconds, TimerScope scope, std::function<void()> action);
    QCoro::Task<void> verifyCapture();
    QCoro::Task<void> runTicker(CancelToken stop);

    // Each tick's steps.
    void tick();
    void noticeLiveGrant(PermissionKind kind);
    void watchAlert(const QDateTime& now);
    void watchLateSettings();
    void watchSettings(const QDateTime& now);
    void settingsWentAway();
    void endLingering();
    void updateTile(const QRectF& settingsFrame, const QDateTime& now);
    void tileDropLanded(QPointF point);
    bool settingsInFront() const;

    AppSettings& m_settings;
    PermissionPresenting& m_presenter;
    Dependencies m_dependencies;
    PermissionPanelModel m_model;
    PermissionProgress m_progress = PermissionProgress::starting({});
    bool m_isRunning = false;
    int m_generation = 0;
    int m_pageGeneration = 0;
    // Cancelled at every begin: ends every delayed action and capture check.
    CancelToken m_pending;
    std::optional<CancelToken> m_ticker;
    std::optional<AlertWatch> m_alertWatch;
    std::optional<QRectF> m_panelFrame;
    bool m_isWatchingSettings = false;
    bool m_placesNextSighting = false;
    std::optional<quint32> m_spotlitWindow;
    std::optional<QDateTime> m_settingsSeenAt;
    std::optional<QDateTime> m_dropLandedAt;
    bool m_isTileShown = false;
    bool m_isLingering = false;
    bool m_isReopened = false;
};

} // namespace velkin
