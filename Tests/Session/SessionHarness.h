#pragma once

#include "Session/InteractionCoordinator.h"
#include "TestSupport/FakeActivityDisplaying.h"
#include "TestSupport/FakeAppActionServer.h"
#include "TestSupport/FakeAppApprovalPresenting.h"
#include "TestSupport/FakeAppNames.h"
#include "TestSupport/FakeAudioPlaying.h"
#include "TestSupport/FakeClickMonitoring.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeComputerDriving.h"
#include "TestSupport/FakeLanguageModelProvider.h"
#include "TestSupport/FakeMicrophoneCapturing.h"
#include "TestSupport/FakeOverlayControlling.h"
#include "TestSupport/FakeScreenCapturing.h"
#include "TestSupport/FakeSpeechSynthesisProvider.h"
#include "TestSupport/FakeSpotifyPlaying.h"
#include "TestSupport/FakeSpotifySearching.h"
#include "TestSupport/FakeStrokeCompositing.h"
#include "TestSupport/FakeTranscriptionProvider.h"
#include "TestSupport/FakeTurnObserving.h"
#include "TestSupport/FakeTurnRunning.h"
#include "TestSupport/FakeWozzleDispatching.h"
#include "Session/Gates.h"

#include <memory>

namespace velkin::testing {

// A coordinator over a fake for every seam, a real chat store and virtual
// time. Every dependency is present unless a test turns it off before the
// coordinator is first used; the knobs below are read at each call, as the
// application's settings are.
class SessionHarness {
public:
    SessionHarness();
    ~SessionHarness();

    // Built on first use, with the services switched on at that moment.
    InteractionCoordinator& coordinator();
    ChatStore& chats() { return *m_chats; }

    // ----- Actions as the user makes them

    // A press, `held` of virtual time, and the release.
    void hold(std::chrono::milliseconds held = std::chrono::milliseconds(500));
    void press() { coordinator().handleHotkey(HotkeyEvent::Pressed); }
    void release() { coordinator().handleHotkey(HotkeyEvent::Released); }
    // Lets queued work (microphone chunks, wake-ups) run.
    void settle();
    // Moves virtual time on.
    void advance(std::chrono::milliseconds step) { clock.advance(step); }

    // ----- What happened

    // Every message text of every chat, notes marked "note: ".
    QStringList chatTexts() const;
    // The chat of the latest turn, its messages as for chatTexts().
    QStringList turnChat() const;
    // The sentences handed to the audio player, without the fake's prefix.
    QStringList spoken() const;
    // The companion's modes as the notch saw them: "listening", "thinking",
    // "speaking", "drawing", "acting Mail", "following".
    QStringList modes() const;

    // ----- The fakes (TestSupport's, some behind gates)

    FakeClock clock;
    FakeScreenCapturing screens;
    GatedCapture capture { screens };
    FakeTranscriptionProvider transcription;
    GatedTranscription stt { transcription };
    FakeLanguageModelProvider model;
    GatedModel gatedModel { model };
    FakeSpeechSynthesisProvider speech;
    GatedSpeech gatedSpeech { speech };
    FakeMicrophoneCapturing microphone;
    FakeAudioPlaying player;
    FakeOverlayControlling overlay;
    FakeStrokeCompositing compositor;
    FakeActivityDisplaying notch;
    FakeTurnObserving observer;
    FakeWozzleDispatching dispatcher;
    FakeComputerDriving driver;
    TaskCountingDriver computer { driver };
    FakeAppActionServer appActions;
    FakeAppApprovalPresenting card;
    FakeClickMonitoring clicks;
    FakeTurnRunning runners;
    FakeSpotifySearching searcher;
    FakeSpotifyPlaying spotify;
    AppDirectory directory;
    FakeAppNames appNames { directory };
    AppGuideMatcher guides;

    // ----- Knobs

    struct Services {
        bool chatStore = true;
        bool wozzleDispatcher = true;
        bool computerDriver = true;
        bool appActions = true;
        bool approvalCard = true;
        bool spotify = true;
        bool showSetting = true;
        bool readFrontDocument = true;
        bool answerWozzleCard = true;
    } services;

    bool isMuted = false;
    bool isSilent = false;
    bool isServerReachable = true;
    bool isOnboarding = false;
    bool isReadyToListen = true;
    bool isReadyToType = true;
    bool isHotkeyEnabled = true;
    bool buddyAlwaysVisible = false;
    bool isDictating = false;
    bool keepsBuddyAtDrawing = false;
    std::optional<MemoryFiles> memory;
    QStringList userNotes;
    std::optional<ConnectedApps> connectedApps;
    std::optional<QMap<SettingID, QString>> currentSettings;
    std::optional<QString> turnNote;
    std::optional<SuggestionOnScreen> suggestionOnScreen;
    std::optional<AppContext> appContext;
    // Holds the read of the app in front until opened.
    Gate appContextGate;
    std::optional<ActTarget> actTarget;
    std::optional<FrontDocument> frontDocument;
    std::optional<InteractionCoordinator::SettingPlace> settingPlace;
    QList<ImageAttachment> pendingAttachments;

    // ----- Records of the callbacks

    int blocked = 0;
    int ignoredPresses = 0;
    int clearedAttachments = 0;
    QList<QList<RememberedLine>> remembered;
    QList<std::pair<SuggestionVoiceAnswer, QUuid>> suggestionAnswers;
    QList<bool> actingChanges;
    QList<bool> approvalWaitingChanges;
    QStringList silentReplies;
    QStringList guidesUsed;
    QList<std::pair<QUuid, bool>> cardAnswers;
    QList<std::optional<ActTarget>> documentReads;
    // The reply's actions in the order they happened: "remember", "setting",
    // "act", "apps", "walkthrough", "search", "play", "control".
    QStringList events;

private:
    InteractionCoordinator::Dependencies dependencies();

    std::unique_ptr<ChatStore> m_chats;
    std::unique_ptr<InteractionCoordinator> m_coordinator;
};

// A capture of one 1000 x 500 pixel screenshot of a display of the same
// size in points, at the origin, holding the pointer.
DisplayCapture screenCapture(quint32 displayID = 1);

} // namespace velkin::testing
