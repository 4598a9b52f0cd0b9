#pragma once

#include "Core/Account/SignInOutcome.h"
#include "Core/Intro/IntroEvent.h"
#include "Core/Support/CancelToken.h"
#include "Onboarding/Intro/IntroModel.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointF>

#include <functional>
#include <optional>

namespace velkin {

class AppSettings;
class Clock;
class IntroPresenting;
class Sleeper;

// Walks a new user through the intro card: feeds every event through the
// intro's state machine, saves the picks, runs the sign-in, sends the survey
// answer, moves the card on by itself after its delays, and at the end flies
// the companion into the notch's intro bar. Also runs the sign-in-only card
// shown after a sign-out. Draws nothing: the windows are an
// `IntroPresenting`, every outside service a dependency. Every delay, the
// launch and a sign-in's outcome belong to one generation, which a start,
// a step back and the end of the sign-in-only card make stale.
class IntroFlow : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        // Fails when the server did not take the answer.
        std::function<QCoro::Task<void>(AttributionSource)> sendAttribution;
        // The whole interactive sign-in.
        std::function<QCoro::Task<SignInOutcome>()> signIn;
        std::function<void(quint32 displayID, const QString& colorHex)> showIntroBar;
        std::function<void()> hideIntroBar;
        // Where the companion sits in that display's intro bar.
        std::function<std::optional<QPointF>(quint32 displayID)> introBarBuddyCentre;
        // A session is stored.
        std::function<bool()> isSignedIn;
        std::function<QString()> fullName;
        std::function<bool()> reduceMotion;
        Clock& clock;
        Sleeper& sleeper;
    };

    IntroFlow(AppSettings& settings, IntroPresenting& presenter, Dependencies dependencies, QObject* parent = nullptr);
    ~IntroFlow() override;

    IntroModel& model() { return m_model; }
    bool isRunning() const { return m_isRunning; }
    // The display the card was put on, whose intro bar gets the companion.
    const std::optional<quint32>& barDisplayID() const { return m_displayID; }

    // The full intro unless it was completed; whether it started.
    bool startIfNeeded();
    // The sign-in-only card, unless a card is up; whether it started.
    bool startSignInOnly();
    void bringToFront();
    // A screen appeared: a card that found none is put up now.
    void screensChanged();
    // The one entry for events: the card's clicks and the flow's own delays.
    void handle(const IntroEvent& event);

    std::function<void()> onFinished;
    std::function<void(bool)> onRunningChanged;
    std::function<void()> onSignedIn;

private:
    void start(bool returning);
    void present();
    void setRunning(bool running);
    bool isTooSoon(const IntroEvent& event) const;
    void act(const IntroEvent& event);
    void schedule(IntroEvent::Kind kind, double seconds);
    void bumpGeneration();
    void endSignInOnly();
    // Whether the generation is still current once the time has passed.
    QCoro::Task<bool> stillCurrentAfter(double seconds, int generation, CancelToken pending);
    QCoro::Task<void> runLater(IntroEvent event, double seconds);
    QCoro::Task<void> sendAttribution(AttributionSource source);
    QCoro::Task<void> runSignIn();
    QCoro::Task<void> launch();
    void startFlight();
    void finish();

    AppSettings& m_settings;
    IntroPresenting& m_presenter;
    Dependencies m_dependencies;
    IntroModel m_model;
    bool m_isRunning = false;
    bool m_isWaitingForScreen = false;
    bool m_isSignInOnly = false;
    std::optional<quint32> m_displayID;
    int m_generation = 0;
    // Cancelled with every generation: ends the pending delays and the launch.
    CancelToken m_pending;
};

} // namespace velkin
