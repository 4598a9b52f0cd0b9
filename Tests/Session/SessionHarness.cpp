/*
 * Builds a real InteractionCoordinator over fakes and callbacks, so that a test can drive turns
 * and read back what happened. The constructor gives the fakes the answers of an ordinary turn,
 * and the first call of coordinator() wires everything up through dependencies(). The callbacks
 * capture the harness: they read its public fields when called and append to its record lists, so
 * a knob can change in the middle of a turn while a service switch counts just once. hold() and
 * settle() move input and queued work along, and chatTexts(), turnChat(), modes() and spoken()
 * turn the recorded state into plain strings to compare.
 */
#include "Session/SessionHarness.h"

#include "Core/Support/Overloaded.h"
#include "TestSupport/RunAsync.h"

#include <QCoreApplication>

namespace velkin::testing {

namespace {

// The one guide the harness's matcher starts with; when the coordinator reports it as used, its id
// "notes" lands in guidesUsed.
AppGuide notesGuide()
{
    AppGuide guide;
    guide.id = QStringLiteral("notes");
    guide.name = QStringLiteral("Notes");
    guide.summary = QStringLiteral("Taking notes.");
    guide.body = QStringLiteral("## Layout\nA list of notes.");
    return guide;
}

} // namespace

DisplayCapture screenCapture(quint32 displayID)
{
    // The ID goes into both the bytes and the label, so captures of different displays compare
    // unequal: 2 gives "jpeg2" and "screen 2". The pointer flag is true for display 1 alone, so a
    // list of several captures should include that one if a test needs the pointer on a screen.
    return { displayID, { "jpeg" + QByteArray::number(displayID), QStringLiteral("screen %1").arg(displayID) },
        displayID == 1, QSizeF(1000, 500), QRectF(0, 0, 1000, 500) };
}

SessionHarness::SessionHarness()
    : guides({ notesGuide() })
    , m_chats(std::make_unique<ChatStore>(ChatStore::Dependencies { nullptr, clock, clock }))
{
    // settle() pumps Qt's event loop, which needs an application object, so one has to exist
    // before a test acts.
    ensureCoreApplication();
    screens.captures = { screenCapture(1) };
    // The three hooks just log that a run took place. They share one list with "remember" and
    // "setting", which is what lets a test compare the order of different kinds of action.
    runners.whileActing = [this](const ActRun&) -> QCoro::Task<void> {
        events.append(QStringLiteral("act"));
        co_return;
    };
    runners.whileRunningApps = [this](const AppsRun&) -> QCoro::Task<void> {
        events.append(QStringLiteral("apps"));
        co_return;
    };
    runners.whileWalking = [this](FakeWalkthroughRunning&, CancelToken) -> QCoro::Task<void> {
        events.append(QStringLiteral("walkthrough"));
        co_return;
    };
    // Enough for a turn to succeed with no further setup; a test that wants other words or a
    // failure overwrites these before it starts the turn.
    transcription.transcript = QStringLiteral("what is this?");
    model.pieces = { QStringLiteral("Sure.") };
}

SessionHarness::~SessionHarness()
{
    // Before the fakes and the clock it reaches.
    m_coordinator.reset();
    // The store goes after the coordinator, which may hold a raw pointer to it, and before the
    // clock it was given.
    m_chats.reset();
}

InteractionCoordinator& SessionHarness::coordinator()
{
    // dependencies() runs once, here. Switching a service off after this point changes nothing, so
    // tests set the switches before their first press, release or coordinator() call.
    if (!m_coordinator)
        m_coordinator = std::make_unique<InteractionCoordinator>(dependencies());
    return *m_coordinator;
}

// The lambdas hold a plain `this`, so the harness must outlive the coordinator and must not be
// moved once the coordinator exists.
InteractionCoordinator::Dependencies SessionHarness::dependencies()
{
    auto recordEvent = [this](const QString& event) { events.append(event); };

    // The fakes are members of the harness, so the shared pointers get a deleter that does
    // nothing; the default one would delete an object that was never allocated on its own. A
    // service that is switched off is passed as a null pointer. Designated initializers have to
    // follow the order in which Dependencies declares its fields, so a new entry goes in at its
    // declared place, not at the end.
    InteractionCoordinator::Dependencies d {
        .makeTranscriptionProvider = [this] { return std::shared_ptr<TranscriptionProvider>(&stt, [](auto*) { }); },
        .makeLanguageModelProvider
        = [this] { return std::shared_ptr<LanguageModelProvider>(&gatedModel, [](auto*) { }); },
        .makeSpeechProvider = [this] { return std::shared_ptr<SpeechSynthesisProvider>(&gatedSpeech, [](auto*) { }); },
        .screenCapture = capture,
        .microphone = microphone,
        .audioPlayer = player,
        .overlay = overlay,
        .strokeCompositor = compositor,
        .systemPrompt = QStringLiteral("BASE PROMPT"),
        .buddyAlwaysVisible = [this] { return buddyAlwaysVisible; },
        .isReadyToListen = [this] { return isReadyToListen; },
        .isReadyToType = [this] { return isReadyToType; },
        .onBlocked = [this] { ++blocked; },
        .conversationStore = services.chatStore ? m_chats.get() : nullptr,
        .activityDisplays = { &notch },
        .isSpeechMuted = [this] { return isMuted; },
        .keepsBuddyAtDrawing = [this] { return keepsBuddyAtDrawing; },
        .userNotes = [this] { return userNotes; },
        .memory = [this] { return memory; },
        .onRemember =
            [this, recordEvent](QList<RememberedLine> lines) {
                recordEvent(QStringLiteral("remember"));
                // The whole batch becomes one entry: two calls with one line each give two
                // entries, not one entry of two lines.
                remembered.append(lines);
            },
        .appContext = [this]() -> QCoro::Task<std::optional<AppContext>> {
            // The gate comes before appContext is read, so the coordinator gets the value set by
            // the time the gate opens, not the one at the time of asking.
            co_await appContextGate.pass();
            co_return std::optional<AppContext>(appContext);
        },
        .onGuideUsed = [this](AppGuide guide) { guidesUsed.append(guide.id); },
        .appGuides = guides,
        .clickMonitor = &clicks,
        .pendingAttachments = [this] { return pendingAttachments; },
        .clearPendingAttachments =
            [this] {
                // Counts calls, even when the list was already empty. Emptying the list matters
                // too, as pendingAttachments is asked again later and would otherwise offer the
                // same images once more.
                ++clearedAttachments;
                pendingAttachments.clear();
            },
        .isServerReachable = [this]() -> QCoro::Task<bool> { co_return isServerReachable; },
        .isHotkeyEnabled = [this] { return isHotkeyEnabled; },
        .onIgnoredPress = [this] { ++ignoredPresses; },
        .turnNote = [this] { return turnNote; },
        .turnObservers = { &observer },
        .clock = clock,
        .sleeper = clock,
        .isOnboarding = [this] { return isOnboarding; },
        .wozzleDispatcher = services.wozzleDispatcher ? &dispatcher : nullptr,
        .isDictating = [this] { return isDictating; },
        .computerDriver = services.computerDriver ? &computer : nullptr,
        .actTarget = [this] { return actTarget; },
        .onActingChanged = [this](bool acting) { actingChanges.append(acting); },
        .suggestionOnScreen = [this] { return suggestionOnScreen; },
        .onSuggestionAnswer = [this](SuggestionVoiceAnswer answer,
                                  QUuid id) { suggestionAnswers.append({ answer, id }); },
        .appActions = services.appActions ? &appActions : nullptr,
        .connectedApps = [this] { return connectedApps; },
        .approvalCard = services.approvalCard ? &card : nullptr,
        .onApprovalWaitingChanged = [this](bool waiting) { approvalWaitingChanges.append(waiting); },
        .currentSettings = [this] { return currentSettings; },
        .showSetting = {},
        .isOutputSilent = [this] { return isSilent; },
        .onSilentReply = [this](QString text) { silentReplies.append(text); },
        .spotify = std::nullopt,
        .answerWozzleCard = {},
        .readFrontDocument = {},
        .runners = runners,
        .appNames = appNames,
    };
    // These four start out empty in the initializer and are filled in here when switched on, so a
    // service turned off looks absent to the coordinator rather than present and failing.
    if (services.showSetting) {
        d.showSetting = [this, recordEvent](SettingID) -> QCoro::Task<std::optional<InteractionCoordinator::SettingPlace>> {
            // The answer is settingPlace whichever setting is asked for, and the ID is not
            // recorded, so a test sees that a setting was shown but not which one.
            recordEvent(QStringLiteral("setting"));
            co_return std::optional<InteractionCoordinator::SettingPlace>(settingPlace);
        };
    }
    if (services.spotify)
        d.spotify.emplace(SpotifyService { searcher, spotify });
    if (services.answerWozzleCard)
        d.answerWozzleCard = [this](QUuid chatID, bool allow) { cardAnswers.append({ chatID, allow }); };
    if (services.readFrontDocument) {
        d.readFrontDocument = [this](std::optional<ActTarget> target) -> QCoro::Task<std::optional<FrontDocument>> {
            // The target is logged before the answer is given, so a read that finds no document
            // still leaves its trace in documentReads.
            documentReads.append(target);
            co_return std::optional<FrontDocument>(frontDocument);
        };
    }
    return d;
}

void SessionHarness::hold(std::chrono::milliseconds held)
{
    press();
    // Work queued by the press runs before time moves, so it happens at the moment of the press
    // and not 500 ms later. The settle after the release does the same for the end of the
    // recording, so results can be checked once hold() returns.
    settle();
    advance(held);
    release();
    settle();
}

void SessionHarness::settle()
{
    // The second call delivers whatever is still posted after the first. Neither moves virtual
    // time, so a wait on the clock stays pending until advance().
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

QStringList SessionHarness::chatTexts() const
{
    QStringList texts;
    for (const auto& chat : m_chats->chats()) {
        // The prefix keeps a note apart from a reply with the same words. The chats are joined in
        // the store's order with nothing between them, so use turnChat() when it matters which
        // chat a text is in.
        for (const auto& message : chat.messages)
            texts.append((message.isNote ? QStringLiteral("note: ") : QString()) + message.text);
    }
    return texts;
}

QStringList SessionHarness::turnChat() const
{
    QStringList texts;
    // A turn can fail before it has a chat, and first() must not be called on an empty list.
    // Below, the front chat is taken as the latest turn's, which relies on the store keeping the
    // newest one first.
    if (m_chats->chats().isEmpty())
        return texts;
    for (const auto& message : m_chats->chats().first().messages)
        texts.append((message.isNote ? QStringLiteral("note: ") : QString()) + message.text);
    return texts;
}

QStringList SessionHarness::modes() const
{
    QStringList names;
    for (const auto& mode : notch.modes) {
        // There is no catch-all case, so a new kind of mode does not compile until it is given a
        // name here.
        names.append(std::visit(Overloaded {
            [](const BuddyMode::FollowingCursor&) { return QStringLiteral("following"); },
            [](const BuddyMode::Listening&) { return QStringLiteral("listening"); },
            [](const BuddyMode::Thinking&) { return QStringLiteral("thinking"); },
            [](const BuddyMode::Drawing&) { return QStringLiteral("drawing"); },
            [](const BuddyMode::Speaking&) { return QStringLiteral("speaking"); },
            [](const BuddyMode::Acting& acting) { return QStringLiteral("acting ") + acting.app; },
        }, mode.value));
    }
    return names;
}

QStringList SessionHarness::spoken() const
{
    QStringList sentences;
    // Played clips come before queued ones, which keeps the speaking order, and a sentence still
    // waiting its turn counts as spoken. Cutting the six characters of "audio:" turns
    // "audio:Sure." into "Sure.".
    for (const auto& clip : player.played + player.queued)
        sentences.append(QString::fromUtf8(clip.mid(int(qstrlen("audio:")))));
    return sentences;
}

} // namespace velkin::testing
