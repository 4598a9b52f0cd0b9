#pragma once

#include "Core/Contracts/ActivityDisplaying.h"
#include "Core/Contracts/InputDevice.h"
#include "Core/Contracts/InterviewAction.h"
#include "Core/Contracts/InterviewEvent.h"
#include "Core/Contracts/TurnObserving.h"
#include "Core/Input/HeldKeys.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Intro/IntroCueSchedule.h"
#include "Core/Intro/IntroVideoConfig.h"
#include "Core/Permissions/PermissionPage.h"
#include "Core/Support/CancelToken.h"
#include "Core/Tour/TourProgress.h"
#include "Core/Tour/VoiceCheck.h"
#include "Onboarding/Tour/ShowMePanelModel.h"
#include "Onboarding/Tour/TourModel.h"
#include "Onboarding/Tour/TourPresenting.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>
#include <optional>

namespace velkin {

class AppSettings;
class Clock;
class Sleeper;

// The welcome tour that follows the permission set-up: plays the server's
// intro video beside the pointer and carries out its timed cues, drops the
// "Show me" panel out of the notch, and on its click opens the tour card over the
// dimmed screens and walks its seven steps (microphone test, talk, interview,
// draw, circle, type, finale) from the card's clicks, voice turns,
// microphone levels, double taps and the interview's events, then records
// the tour as done. Draws nothing: the windows are a `TourPresenting`, every
// outside service a dependency. Delays belong to the tour's generation and,
// for step work, to the step's; a new tour or step makes older ones stale.
class TourFlow : public QObject, public TurnObserving, public ActivityDisplaying {
    Q_OBJECT

public:
    struct Dependencies {
        std::function<QString()> fullName;
        std::function<QString()> colorHex;
        std::function<bool()> isSpeechMuted;
        std::function<void(bool)> setSpeechMuted;
        // Delivers root-mean-square levels until stopped; false when the
        // meter could not start.
        std::function<bool(std::function<void(double)>)> startMeter;
        std::function<void()> stopMeter;
        std::function<QList<InputDevice>()> inputDevices;
        std::function<std::optional<InputDevice>()> currentInputDevice;
        std::function<void(const QString& uid)> selectInputDevice;
        // With the companion's flight home in seconds, or the default.
        std::function<void(std::optional<double>)> cancelTurn;
        std::function<void(const ParkingSpot&)> park;
        std::function<void(const QString&)> caption;
        // Whether the line was played.
        std::function<QCoro::Task<bool>(QString)> speakLine;
        // The permission set-up lets go of the shared scrim.
        std::function<void()> willShowScrim;
        std::function<void(std::optional<quint32> displayID)> openTextBox;
        std::function<void()> closeTextBox;
        std::function<bool()> textBoxHasDraft;
        std::function<bool()> isTurnActive;
        std::function<void(std::function<void(const InterviewEvent&)>)> startInterview;
        std::function<void()> cancelInterview;
        std::function<void(const InterviewAction&)> interviewAction;
        // The intro video's configuration; none on any failure.
        std::function<QCoro::Task<std::optional<IntroVideoConfig>>()> fetchIntro;
        // Ends when the companion's pointing demo has; the token cuts it short.
        std::function<QCoro::Task<void>(CancelToken)> runPointDemo;
        // Makes the starter agent a spawn cue describes.
        std::function<QCoro::Task<void>(IntroSpawn)> runSpawn;
        std::function<void(const QUrl&)> openURL;
        // The companion beside the pointer, as the video starts.
        std::function<void()> showBuddy;
        // The permission set-up runs or a required permission is missing.
        std::function<bool()> isPermissionPanelUp;
        std::function<bool()> reduceMotion;
        const Clock& clock;
        Sleeper& sleeper;
    };

    enum class Phase { Idle, Waiting, Video, Panel, Card, Finale };

    TourFlow(AppSettings& settings, TourPresenting& presenter, Dependencies dependencies, QObject* parent = nullptr);
    ~TourFlow() override;

    TourModel& model() { return m_model; }
    ShowMePanelModel& showMeModel() { return m_showMeModel; }
    bool isRunning() const { return m_isRunning; }
    Phase phase() const { return m_phase; }

    // A new tour on that display (the intro bar's after the set-up; none on
    // a replay), opening with the intro video.
    void start(std::optional<quint32> displayID);
    // An interrupted tour after a relaunch or a new sign-in, without the
    // video; whether it began.
    bool resumeIfNeeded();

    // Whether the talk shortcut may start a turn now.
    bool allowsHotkey() const;
    // The instruction a demo step adds to a turn.
    std::optional<QString> turnNote() const;
    bool keepsBuddyAtDrawing() const;
    bool routesHotkeyToInterview() const;

    void keysChanged(const HeldKeys& keys);
    void setShortcuts(const ShortcutBinding& talk, const ShortcutBinding& textMode);
    void inputDevicesChanged();
    // The permission set-up took the scrim over.
    void releaseScrimHold();
    void listeningBlocked(const QList<PermissionKind>& missing);
    void homeCollapsed();
    void doubleTapped();
    void textBoxClosed();

    void turnEnded(TurnOutcome outcome) override;
    void setActivity(const BuddyMode& mode) override;
    void setAudioLevel(double) override { }

    std::function<void()> onFinished;
    std::function<void(bool)> onRunningChanged;

private:
    enum class TypeDemo { None, BoxOpen, WaitingForTurn, Finished };
    enum class TimerScope { Step, Flow };

    void begin(std::optional<quint32> displayID, bool withVideo);
    QCoro::Task<void> fetchIntro();
    void setRunning(bool running);
    void finish();
    void schedule(double seconds, TimerScope scope, std::function<void()> action);
    QCoro::Task<void> runLater(double seconds, TimerScope scope, std::function<void()> action);

    // The intro video and its cues.
    void startVideo();
    void videoEvent(const IntroVideoEvent& event);
    void videoGone(bool stalled);
    // The panel after its short delay, with no video up.
    void straightToShowMe();
    void fire(const IntroCue& cue);
    void runPointDemo();
    QCoro::Task<void> pointDemo(CancelToken cancel);

    // The panel and the card's opening.
    void dropShowMe();
    void showMeClicked();
    void openCard();

    // The card's steps.
    void handle(const TourAction& action);
    bool isTooSoon() const;
    void apply(const TourEvent& event);
    void changeStep(TourStep from, const TourProgress& next);
    void slideDots(TourStep from);
    void enteredStep();
    void startMeter();
    void stopMeter();
    void restartMeterOnTest();
    void levelReceived(double rms);
    void micChosen(const QString& uid);
    void refreshMicName();
    void startTypeDemo();
    void finishTypeDemo();
    void startInterview();
    void interviewEvent(const InterviewEvent& event);
    void finale();
    QCoro::Task<void> closingLine();

    AppSettings& m_settings;
    TourPresenting& m_presenter;
    Dependencies m_dependencies;
    TourModel m_model;
    ShowMePanelModel m_showMeModel;
    TourProgress m_progress;
    Phase m_phase = Phase::Idle;
    bool m_isRunning = false;
    std::optional<quint32> m_displayID;
    std::optional<quint32> m_cardDisplayID;
    VoiceCheck m_voiceCheck;
    bool m_isMeterOn = false;
    bool m_holdsScrimForHome = false;
    bool m_isLeavingStep = false;
    std::optional<QDateTime> m_stepSwitchedAt;
    std::optional<int> m_blockedCaptionGeneration;
    TypeDemo m_typeDemo = TypeDemo::None;
    bool m_cardIsWide = false;
    int m_generation = 0;
    int m_stepGeneration = 0;
    // Cancelled at every begin: ends every delayed action and the closing line.
    CancelToken m_pending;
    std::optional<IntroVideoConfig> m_introConfig;
    IntroCueSchedule m_cueSchedule { {} };
    bool m_videoReady = false;
    std::optional<double> m_videoDuration;
    // The running pointing demo of a point cue.
    std::optional<CancelToken> m_pointTask;
};

} // namespace velkin
