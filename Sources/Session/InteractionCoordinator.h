#pragma once

#include "Core/AppGuides/AppGuideMatcher.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Contracts/ActivityDisplaying.h"
#include "Core/Contracts/Announcing.h"
#include "Core/Contracts/AppActionServer.h"
#include "Core/Contracts/AppApprovalPresenting.h"
#include "Core/Contracts/AudioPlaying.h"
#include "Core/Contracts/ClickMonitoring.h"
#include "Core/Contracts/ComputerDriving.h"
#include "Core/Contracts/LanguageModelProvider.h"
#include "Core/Contracts/MicrophoneCapturing.h"
#include "Core/Contracts/OverlayControlling.h"
#include "Core/Contracts/ScreenCapturing.h"
#include "Core/Contracts/SpeechSynthesisProvider.h"
#include "Core/Contracts/StrokeCompositing.h"
#include "Core/Contracts/SuggestionOnScreen.h"
#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Contracts/TurnObserving.h"
#include "Core/Contracts/TurnOutcome.h"
#include "Core/Contracts/TurnRunning.h"
#include "Core/Contracts/TurnSubmitting.h"
#include "Core/Contracts/WozzleDispatching.h"
#include "Core/Input/HotkeyEvent.h"
#include "Core/Integrations/AppNames.h"
#include "Core/Memory/MemoryFile.h"
#include "Core/Memory/MemoryFiles.h"
#include "Core/Microphone/MicrophoneRelay.h"
#include "Core/Microphone/SessionAudio.h"
#include "Core/Prompting/FrontDocument.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Clock.h"
#include "Core/Support/SharedTask.h"
#include "Core/Support/Sleeper.h"
#include "Core/VoiceTurn/EarlierExchange.h"
#include "Core/VoiceTurn/ReplyActions.h"
#include "Session/HeldApproval.h"
#include "Session/SessionState.h"
#include "Session/SpotifyService.h"
#include "Session/VoiceTurn.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace velkin {

struct InteractionCoordinatorConfig {
    // The shortest hold of the talk keys that makes a turn; shorter is a tap.
    std::chrono::milliseconds minimumHold { 300 };
    // The longest wait for the app in front when the prompt is built.
    std::chrono::milliseconds appContextBudget { 300 };
    // From a turn's end until the companion is hidden.
    std::chrono::milliseconds transientHide { 1000 };
    // How long the companion stays at what it pointed at or drew.
    std::chrono::milliseconds pointingHold { 3000 };
    // The shortest time a drawing stays after its tracing ended.
    std::chrono::milliseconds drawMinimumHold { 2000 };
    // How often a waiting announcement looks whether the companion is free.
    std::chrono::milliseconds announcementPoll { 200 };
    // How long an app action waits for the user's yes.
    std::chrono::milliseconds approvalExpiry { 300000 };
};

// Runs the companion's voice and typed turns: listening while the talk keys
// are held, the turn from transcript to the acted-on reply, the lines it
// speaks, app-action approvals, Escape and cancellation. One per process,
// on the main thread.
//
// Every turn, spoken line and approved action owns a number, the turn
// generation, raised whenever one begins. Work started for a turn carries
// its number and its cancel token; a late result whose turn has been
// cancelled or overtaken changes nothing.
class InteractionCoordinator final : public QObject, public TurnSubmitting, public Announcing {
    Q_OBJECT
public:
    // Where a shown setting's row is on screen.
    struct SettingPlace {
        QPointF point;
        quint32 displayID = 0;
    };

    struct Dependencies {
        // Each makes a fresh provider with the settings of the moment.
        std::function<std::shared_ptr<TranscriptionProvider>()> makeTranscriptionProvider;
        std::function<std::shared_ptr<LanguageModelProvider>()> makeLanguageModelProvider;
        std::function<std::shared_ptr<SpeechSynthesisProvider>()> makeSpeechProvider;
        ScreenCapturing& screenCapture;
        // Stopped when the coordinator goes, so no chunk arrives after.
        MicrophoneCapturing& microphone;
        AudioPlaying& audioPlayer;
        OverlayControlling& overlay;
        StrokeCompositing& strokeCompositor;
        // The base system prompt of every turn.
        QString systemPrompt;
        // The companion stays on screen between turns: never shown at a
        // turn's start nor hidden after.
        std::function<bool()> buddyAlwaysVisible;
        // Whether a spoken turn, and a typed one, may begin: each asks only
        // for what it uses (typing needs no microphone).
        std::function<bool()> isReadyToListen;
        std::function<bool()> isReadyToType;
        // A turn could not begin because its readiness said no.
        std::function<void()> onBlocked;
        // Without it turns run without chats.
        ChatStore* conversationStore = nullptr;
        QList<ActivityDisplaying*> activityDisplays;
        std::function<bool()> isSpeechMuted;
        std::function<bool()> keepsBuddyAtDrawing;
        std::function<QStringList()> userNotes;
        std::function<std::optional<MemoryFiles>()> memory;
        std::function<void(QList<RememberedLine>)> onRemember;
        // Reads the app in front; never fails.
        std::function<QCoro::Task<std::optional<AppContext>>()> appContext;
        std::function<void(AppGuide)> onGuideUsed;
        const AppGuideMatcher& appGuides;
        // Stopped on a cancel: a walkthrough may wait for a click.
        ClickMonitoring* clickMonitor = nullptr;
        // The images queued for the next spoken turn, and their clearing.
        std::function<QList<ImageAttachment>()> pendingAttachments;
        std::function<void()> clearPendingAttachments;
        // The server's health probe, which picks the failure line.
        std::function<QCoro::Task<bool>()> isServerReachable;
        std::function<bool()> isHotkeyEnabled;
        std::function<void()> onIgnoredPress;
        // A situation note for the prompt of the turn being begun.
        std::function<std::optional<QString>()> turnNote;
        // Told each turn's outcome, in list order.
        QList<TurnObserving*> turnObservers;
        const Clock& clock;
        Sleeper& sleeper;
        std::function<bool()> isOnboarding;
        WozzleDispatching* wozzleDispatcher = nullptr;
        std::function<bool()> isDictating;
        ComputerDriving* computerDriver = nullptr;
        // The app a turn would act in, read when the turn begins.
        std::function<std::optional<ActTarget>()> actTarget;
        // Acting or app-action work of a turn started (true) or stopped.
        std::function<void(bool)> onActingChanged;
        std::function<std::optional<SuggestionOnScreen>()> suggestionOnScreen;
        std::function<void(SuggestionVoiceAnswer, QUuid)> onSuggestionAnswer;
        AppActionServer* appActions = nullptr;
        std::function<std::optional<ConnectedApps>()> connectedApps;
        AppApprovalPresenting* approvalCard = nullptr;
        // An app action started (true) or stopped waiting for the user's yes.
        std::function<void(bool)> onApprovalWaitingChanged;
        std::function<std::optional<QMap<SettingID, QString>>()> currentSettings;
        // Opens a setting and says where its row is; may be absent.
        std::function<QCoro::Task<std::optional<SettingPlace>>(SettingID)> showSetting;
        // Nothing the companion says can be heard.
        std::function<bool()> isOutputSilent;
        // The text of a reply given while the output is silent.
        std::function<void(QString)> onSilentReply;
        std::optional<SpotifyService> spotify;
        // Answers an agent's allow card by voice; may be absent.
        std::function<void(QUuid, bool)> answerWozzleCard;
        // Reads the document in front; may be absent; never fails.
        std::function<QCoro::Task<std::optional<FrontDocument>>(std::optional<ActTarget>)> readFrontDocument;
        // The acting, connected-apps and walkthrough loops.
        TurnRunning& runners;
        // Names the apps of approval questions.
        const AppNames& appNames;
    };

    using Config = InteractionCoordinatorConfig;

    static constexpr QStringView spokenErrorLine = u"something went wrong, try again.";
    static constexpr QStringView serverDownLine = u"I can't reach my server. Is it running?";
    static constexpr QStringView declinedLine = u"Okay, I won't.";
    static constexpr QStringView saidNoLine = u"You said no.";
    static constexpr QStringView notSentLine = u"Didn't send it.";
    static constexpr QStringView approvalGoneLine = u"That one timed out; ask me again.";

    explicit InteractionCoordinator(Dependencies dependencies, Config config = {}, QObject* parent = nullptr);
    ~InteractionCoordinator() override;

    const SessionState& state() const { return m_state; }
    // The current turn acts on screen or runs app actions.
    bool isActing() const;
    // A standalone line owns the current generation and has not finished.
    bool isSpeakingLine() const;
    bool isWaitingForApproval() const { return m_pendingApproval.has_value(); }

    // ----- Listening (the talk keys, or a button standing for them)

    void handleHotkey(HotkeyEvent event);
    // A press from an on-screen microphone button: no highlight capture.
    void pressFromMic();

    // ----- Typed turns and cancelling

    using TurnSubmitting::submitText;
    void submitText(const QString& text, const QList<ImageAttachment>& attachments) override;
    void cancelCurrentTurn() override;
    // `returnDuration` is the flight time home; the overlay's own without it.
    void cancelCurrentTurn(std::optional<double> returnDuration);
    // Cancels an acting turn and declines a waiting approval.
    void escapePressed();

    // ----- Spoken lines

    // A line that is not part of a reply: it cancels a running turn and owns
    // a new generation. True when it was played, or when speech is muted.
    QCoro::Task<bool> speakLine(QString line, std::chrono::milliseconds thinkingFor,
        std::function<void()> onPlay = {});
    QCoro::Task<bool> announce(QString line, std::function<bool()> shouldPlay,
        std::function<void()> onStart) override;

    // ----- App-action approvals

    // The user's answer on the approval card.
    void answerApprovalCard(bool allow);
    // Drops the waiting approval as not sent.
    void clearPendingApproval();

private:
    // The session set-up of a listening turn and the press's audio, held
    // until the session opens.
    struct ListeningSetup {
        SharedTask<std::shared_ptr<TranscriptionSession>> task;
        std::shared_ptr<SessionAudio> audio;
    };

    struct EndedApproval {
        PendingAppApproval pending;
        std::optional<QString> line;
    };

    struct ActiveWalkthrough {
        std::shared_ptr<WalkthroughRunning> runner;
        std::optional<QUuid> chatID;
    };

    struct Point {
        QPointF globalPoint;
        quint32 displayID = 0;
        std::optional<QString> label;
    };

    // Whether the stream of a reply ran to its end.
    enum class StreamEnd { Complete, Cancelled, Failed };

    // ----- State and activity (InteractionCoordinator.cpp)

    void setState(SessionState state) { m_state = std::move(state); }
    void setActivity(const BuddyMode& mode);
    void setAudioLevel(double level);
    ChatStore* store() const { return m_dependencies.conversationStore; }
    void cancelHide();
    void showBuddyUnlessAlwaysVisible();

    // ----- Listening (InteractionCoordinatorListening.cpp)

    void press();
    void release();
    void beginListening();
    void finishListeningAndRunTurn();
    ListeningSetup startListeningSetup(std::shared_ptr<TranscriptionProvider> provider,
        std::shared_ptr<SessionAudio> audio, int generation);
    QCoro::Task<std::shared_ptr<TranscriptionSession>> openSession(std::shared_ptr<TranscriptionProvider> provider,
        std::shared_ptr<SessionAudio> audio, int generation);
    // Closes the session of the listening turn, or drops it when it arrives.
    void dropTranscription();
    bool readsAppContext() const;
    SharedTask<std::optional<AppContext>> startReadingAppContext();
    SharedTask<QList<DisplayCapture>> startCapture();
    QCoro::Task<std::optional<AppGuideMatch>> appGuideMatch();

    // ----- Typed turns and the chat turn (InteractionCoordinatorTyped.cpp)

    // The steps every turn begins with; gives the turn's generation.
    int openTurn();
    void beginChatTurn();
    void startTurn(int generation, std::optional<QString> typedText);
    EarlierExchange earlierExchange(const QUuid& chatID, const QList<std::optional<QUuid>>& excluding) const;
    std::optional<PausedWalkthrough> livePausedWalkthrough();

    // ----- Ending and cancelling (InteractionCoordinatorEnding.cpp)

    void finishTurn(int generation);

    // ----- Spoken lines (InteractionCoordinatorSpeech.cpp)

    QCoro::Task<void> speakText(QString text);
    QCoro::Task<void> speakWithoutNote(QString text);
    QCoro::Task<void> say(QString text, bool noteWhenUnheard);
    // The failure line for the server's health, left in `chatID` when given.
    QCoro::Task<void> speakErrorLine(std::optional<QUuid> chatID);
    QCoro::Task<void> queueSpeech(QString text, int generation, CancelToken cancel);
    void noteInTurnChat(const QString& text);

    // ----- Approvals (InteractionCoordinatorApprovals.cpp)

    void askApproval(PendingAppApproval pending, std::optional<QUuid> chatID, int generation);
    std::optional<HeldApproval> takeApproval();
    void noteNotSent(const std::optional<QUuid>& chatID);
    void runApprovedAction(HeldApproval approval);
    QCoro::Task<void> runApprovedTurn(HeldApproval approval, std::optional<QUuid> messageID, ConnectedApps apps,
        int generation, CancelToken cancel);
    void markActing(int generation);
    void unmarkActing(int generation);

    // ----- Runner glue (InteractionCoordinatorRunners.cpp)

    static QList<QByteArray> screenshots(const QList<DisplayCapture>& captures);
    RunnerCallbacks runnerCallbacks(int generation, CancelToken cancel);
    WalkthroughCallbacks walkthroughCallbacks();
    QCoro::Task<void> runActing(QString goal, std::optional<ActTarget> target, QList<DisplayCapture> captures,
        QString turnID, QString spoken, std::optional<QUuid> chatID, std::optional<QUuid> messageID, int generation,
        CancelToken cancel);
    QCoro::Task<void> runApps(QString goal, AppsRunStart start, QString turnID, ConnectedApps apps, QString spoken,
        QString question, QList<DisplayCapture> captures, std::optional<QUuid> chatID,
        std::optional<QUuid> messageID, qsizetype skippingDone, int generation, CancelToken cancel);
    QCoro::Task<void> runWalkthrough(std::shared_ptr<WalkthroughRunning> runner, std::optional<QUuid> chatID,
        CancelToken cancel);
    void holdPlaceholder(const std::optional<QUuid>& messageID);
    void finishMessage(const std::optional<QUuid>& messageID, const std::optional<QUuid>& chatID,
        const QString& text);

    // ----- Music and agent cards (InteractionCoordinatorMusic.cpp, InteractionCoordinatorCards.cpp)

    QCoro::Task<void> finishSpotify(VoiceTurn::Music music, CancelToken cancel);
    QCoro::Task<bool> answeredWozzleCard(QString text, ChatTurnTarget chatTarget);

    // ----- The turn (InteractionCoordinatorTurn*.cpp)
    //
    // The stages take the running turn by reference: each is awaited at once
    // from the turn's own frame, which outlives it. A stage's Bool says
    // whether the turn goes on.

    QCoro::Task<void> runTurn(int generation, std::optional<QString> typedText, CancelToken cancel);
    VoiceTurn snapshot(int generation, std::optional<QString> typedText, CancelToken cancel) const;
    QCoro::Task<void> runStages(VoiceTurn& turn);
    void setOutcome(const VoiceTurn& turn, TurnOutcome outcome);
    void releaseHeldComputerTask(const VoiceTurn& turn);
    QCoro::Task<bool> takeTranscript(VoiceTurn& turn);
    QCoro::Task<bool> tryEarlyExits(VoiceTurn& turn);
    QCoro::Task<bool> resumeWalkthrough(VoiceTurn& turn, PausedWalkthrough paused);
    QCoro::Task<bool> followUpWithAgent(VoiceTurn& turn, QUuid agentChatID);
    void writeUserMessage(VoiceTurn& turn);
    QCoro::Task<bool> takeScreenshots(VoiceTurn& turn);
    // The captures, or nothing when the turn ended (failed or cancelled).
    QCoro::Task<std::optional<QList<DisplayCapture>>> awaitCaptures(VoiceTurn& turn);
    QCoro::Task<bool> buildPrompt(VoiceTurn& turn);
    void prepareRequest(VoiceTurn& turn, QString prompt);
    QCoro::Task<bool> streamReply(VoiceTurn& turn, LanguageModelRequest request);
    QCoro::Task<StreamEnd> readStream(VoiceTurn& turn, LanguageModelRequest request);
    QCoro::Task<bool> speakItems(ReplyItemQueue items, bool isMuted, bool isSilent,
        std::shared_ptr<SpeechSynthesisProvider> speech, QList<DisplayCapture> captures, CancelToken cancel);
    QCoro::Task<bool> waitForSpeechTask(VoiceTurn& turn);
    QCoro::Task<bool> waitUntilHeard(VoiceTurn& turn);
    QCoro::Task<bool> readDocumentIfAsked(VoiceTurn& turn);
    QCoro::Task<void> actOnReply(VoiceTurn& turn);
    QCoro::Task<bool> answerHeldSuggestion(VoiceTurn& turn);
    QCoro::Task<bool> answerHeldApproval(VoiceTurn& turn);
    QCoro::Task<bool> endWithLine(VoiceTurn& turn, QString message, QString line);
    void handOffOrMakeWozzles(VoiceTurn& turn, const ReplyActions& actions);
    QCoro::Task<bool> runAppsOrActing(VoiceTurn& turn, const ReplyActions& actions);
    QCoro::Task<bool> beginActingRun(VoiceTurn& turn);
    void endActingRun(VoiceTurn& turn);
    QCoro::Task<bool> runPlannedWalkthrough(VoiceTurn& turn, const ReplyActions& actions);
    QCoro::Task<void> startMusic(VoiceTurn& turn, const ReplyActions& actions);
    QCoro::Task<std::optional<Point>> pointFor(VoiceTurn& turn, std::optional<SettingID> setting);
    QCoro::Task<void> mark(QList<Annotation> annotations, std::optional<Point> point,
        std::optional<SharedTask<bool>> speech, CancelToken cancel);
    QCoro::Task<void> finishReply(VoiceTurn& turn, std::optional<SettingID> setting);
    QCoro::Task<void> fail(VoiceTurn& turn);

    Dependencies m_dependencies;
    Config m_config;

    SessionState m_state = SessionState::idle();
    // The running turn, standalone line or approved action.
    std::optional<CancelToken> m_currentTurn;
    int m_turnGeneration = 0;
    std::optional<SharedTask<QList<DisplayCapture>>> m_captureTask;
    std::optional<ListeningSetup> m_listeningSetup;
    std::optional<CancelToken> m_transientHide;
    std::optional<CancelToken> m_annotationClear;
    QList<UserStroke> m_strokesForCurrentTurn;
    QList<ImageAttachment> m_attachmentsForCurrentTurn;
    bool m_highlightsThisPress = true;
    std::optional<TurnAttachments> m_lastTurnAttachments;
    std::optional<QDateTime> m_pressedAt;
    bool m_isIgnoringPress = false;
    std::optional<QString> m_noteForCurrentTurn;
    std::optional<ActTarget> m_actTargetForCurrentTurn;
    bool m_buddyTaskHeld = false;
    std::optional<int> m_actedInGeneration;
    std::optional<SharedTask<std::optional<AppContext>>> m_appContextTask;
    std::optional<int> m_actingGeneration;
    ChatTurnTarget m_chatTargetForCurrentTurn = ChatTurnTarget::newChat();
    std::optional<QUuid> m_chatIDForCurrentTurn;
    std::optional<SuggestionOnScreen> m_heldSuggestionForCurrentTurn;
    std::optional<HeldApproval> m_pendingApproval;
    std::optional<CancelToken> m_approvalExpiry;
    std::optional<HeldApproval> m_heldApprovalForCurrentTurn;
    std::optional<EndedApproval> m_endedHeldApproval;
    std::optional<int> m_speakingLineGeneration;
    std::optional<TurnOutcome> m_outcomeForCurrentTurn;
    bool m_drewForCurrentTurn = false;
    std::optional<QDateTime> m_lastTraceEnd;
    std::optional<PausedWalkthrough> m_pausedWalkthrough;
    std::optional<ActiveWalkthrough> m_activeWalkthrough;
    MicrophoneRelay m_microphoneRelay;
};

} // namespace velkin
