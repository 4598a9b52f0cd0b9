// Every seam of the core library has a fake in Tests/TestSupport that later
// tests hold in place of the real service. These tests drive each fake
// through its interface, the way the holders will, and the interfaces' own
// conveniences through the fakes.

#include "TestSupport/FakeActivityDisplaying.h"
#include "TestSupport/FakeAgentServer.h"
#include "TestSupport/FakeAnnouncing.h"
#include "TestSupport/FakeAppActionGating.h"
#include "TestSupport/FakeAppActionServer.h"
#include "TestSupport/FakeAppApprovalPresenting.h"
#include "TestSupport/FakeAudioPlaying.h"
#include "TestSupport/FakeComputerPermissionGating.h"
#include "TestSupport/FakeIntegrationServer.h"
#include "TestSupport/FakeLocalToolkitSource.h"
#include "TestSupport/FakeMemoryServer.h"
#include "TestSupport/FakeMicrophoneCapturing.h"
#include "TestSupport/FakeOverlayControlling.h"
#include "TestSupport/FakePermissionChecking.h"
#include "TestSupport/FakeRoutineRunning.h"
#include "TestSupport/FakeScreenCapturing.h"
#include "TestSupport/FakeSpeechSynthesisProvider.h"
#include "TestSupport/FakeStrokeCompositing.h"
#include "TestSupport/FakeSuggestionActing.h"
#include "TestSupport/FakeSuggestionServer.h"
#include "TestSupport/FakeTranscriptionProvider.h"
#include "TestSupport/FakeTurnObserving.h"
#include "TestSupport/FakeTurnSubmitting.h"
#include "TestSupport/FakeWozzleAnnouncementOverlay.h"
#include "TestSupport/FakeWozzleDispatching.h"
#include "TestSupport/FakeWozzleDockPresenting.h"
#include "TestSupport/RunAsync.h"

#include "Core/Contracts/AgentServerError.h"
#include "Core/Contracts/IntegrationError.h"
#include "Core/Contracts/MemoryServerError.h"

#include <gtest/gtest.h>

#include <thread>

using namespace velkin;

namespace {

const QUuid chatID = QUuid::fromString(QStringLiteral("{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}"));

ImageAttachment attachment()
{
    return { QUuid::createUuid(), QStringLiteral("plan.png"), QByteArray("jpeg"), QSize(2, 1) };
}

DisplayCapture capture(quint32 displayID)
{
    return { displayID, { QByteArray("jpeg"), QStringLiteral("screen") }, displayID == 1, QSizeF(1280, 800),
        QRectF(0, 0, 1440, 900) };
}

} // namespace

TEST(ContractFakesTest, ListeningSpeakingAndTurns)
{
    FakeTranscriptionProvider transcription;
    transcription.transcript = QStringLiteral("what's this");
    FakeMicrophoneCapturing fakeMicrophone;
    TranscriptionProvider& provider = transcription;
    MicrophoneCapturing& microphone = fakeMicrophone;

    const std::shared_ptr<TranscriptionSession> session = runAsync(provider.startSession());
    QList<double> levels;
    microphone.start([session](QByteArray chunk) { session->send(std::move(chunk)); },
        [&levels](double level) { levels.append(level); });
    // Audio arrives on another thread, as from the device.
    std::thread audio([&fakeMicrophone] {
        fakeMicrophone.deliver(QByteArray("pcm-1"), 0.2);
        fakeMicrophone.deliver(QByteArray("pcm-2"), 0.4);
    });
    audio.join();
    microphone.stop();
    fakeMicrophone.deliver(QByteArray("late"), 0.9);
    EXPECT_EQ(runAsync(session->finish()), QStringLiteral("what's this"));
    EXPECT_EQ(transcription.sessions.at(0)->chunks(), (QList<QByteArray> { "pcm-1", "pcm-2" }));
    EXPECT_EQ(levels, (QList<double> { 0.2, 0.4 }));

    FakeSpeechSynthesisProvider speech;
    FakeAudioPlaying player;
    SpeechSynthesisProvider& synthesis = speech;
    AudioPlaying& playing = player;
    playing.enqueue(runAsync(synthesis.synthesize(QStringLiteral("First."))));
    playing.enqueue(runAsync(synthesis.synthesize(QStringLiteral("Second."))));
    runAsync(playing.waitUntilFinished());
    EXPECT_EQ(player.played, (QList<QByteArray> { "audio:First.", "audio:Second." }));
    playing.enqueue(QByteArray("audio:Third."));
    playing.stopImmediately();
    EXPECT_TRUE(player.queued.isEmpty());

    // A form with the text alone submits no attachments.
    FakeTurnSubmitting submitter;
    TurnSubmitting& turns = submitter;
    const ImageAttachment image = attachment();
    turns.submitText(QStringLiteral("look"));
    turns.submitText(QStringLiteral("and this"), { image });
    turns.cancelCurrentTurn();
    EXPECT_EQ(submitter.submissions,
        (QList<FakeTurnSubmitting::Submission> { { QStringLiteral("look"), {} }, { QStringLiteral("and this"), { image } } }));
    EXPECT_EQ(submitter.cancels, 1);

    FakeActivityDisplaying notch;
    FakeTurnObserving observer;
    ActivityDisplaying& display = notch;
    TurnObserving& observing = observer;
    display.setActivity(BuddyMode::listening());
    display.setAudioLevel(0.3);
    display.setActivity(BuddyMode::acting(QStringLiteral("Mail")));
    observing.turnEnded(TurnOutcome::Replied);
    EXPECT_EQ(notch.modes, (QList<BuddyMode> { BuddyMode::listening(), BuddyMode::acting(QStringLiteral("Mail")) }));
    EXPECT_TRUE(notch.modes.last().isActing());
    EXPECT_NE(BuddyMode::acting(QStringLiteral("Mail")), BuddyMode::acting(QStringLiteral("Notes")));
    EXPECT_EQ(observer.outcomes, QList<TurnOutcome> { TurnOutcome::Replied });

    transcription.failure = std::make_exception_ptr(Error(QStringLiteral("No speech service.")));
    EXPECT_THROW(runAsync(provider.startSession()), Error);
}

TEST(ContractFakesTest, ScreensOverlayAndAllowCards)
{
    FakeScreenCapturing screens;
    screens.captures = { capture(1), capture(2) };
    ScreenCapturing& capturing = screens;
    const QList<DisplayCapture> captures = runAsync(capturing.captureAllDisplays());

    FakeOverlayControlling fakeOverlay;
    OverlayControlling& overlay = fakeOverlay;
    fakeOverlay.strokes = { UserStroke { 1, { QPointF(1, 1), QPointF(5, 5) } } };
    overlay.beginHighlight();
    const QList<UserStroke> strokes = overlay.endHighlight();
    FakeStrokeCompositing compositor;
    StrokeCompositing& compositing = compositor;
    EXPECT_EQ(compositing.composite(strokes, captures), captures);
    EXPECT_EQ(compositor.strokes, QList<QList<UserStroke>> { strokes });

    overlay.setMode(BuddyMode::thinking());
    runAsync(overlay.flyToAndPoint(QPointF(100, 200), 2, QStringLiteral("save button")));
    runAsync(overlay.returnHome());
    runAsync(overlay.returnHome(0.4));
    EXPECT_EQ(fakeOverlay.calls,
        (QStringList { QStringLiteral("beginHighlight"), QStringLiteral("endHighlight"), QStringLiteral("setMode"),
            QStringLiteral("flyToAndPoint"), QStringLiteral("returnHome"), QStringLiteral("returnHome") }));
    EXPECT_EQ(fakeOverlay.homeFlights, (QList<std::optional<double>> { std::nullopt, 0.4 }));

    FakeComputerPermissionGating computerGate;
    FakeAppActionGating appGate;
    ComputerPermissionGating& computer = computerGate;
    AppActionGating& apps = appGate;
    computer.answer(chatID, true);
    apps.answer(chatID, false);
    EXPECT_EQ(computerGate.answers, (QList<QPair<QUuid, bool>> { { chatID, true } }));
    EXPECT_EQ(appGate.answers, (QList<QPair<QUuid, bool>> { { chatID, false } }));
}

TEST(ContractFakesTest, ConnectedApps)
{
    FakeIntegrationServer fakeIntegrations;
    IntegrationServer& integrations = fakeIntegrations;
    EXPECT_EQ(runAsync(integrations.connect(QStringLiteral("gmail"))), fakeIntegrations.signInPage);
    runAsync(integrations.connect(QStringLiteral("gmail"), QStringLiteral("Work"), QStringLiteral("acc-1")));
    runAsync(integrations.disconnect(QStringLiteral("gmail")));
    runAsync(integrations.disconnect(QStringLiteral("gmail"), QStringLiteral("acc-1")));
    runAsync(integrations.rename(QStringLiteral("acc-1"), QStringLiteral("Home")));
    EXPECT_EQ(fakeIntegrations.calls,
        (QStringList { QStringLiteral("connect gmail - -"), QStringLiteral("connect gmail Work acc-1"),
            QStringLiteral("disconnect gmail -"), QStringLiteral("disconnect gmail acc-1"),
            QStringLiteral("rename acc-1 Home") }));
    fakeIntegrations.failure = std::make_exception_ptr(IntegrationError(IntegrationError::Reason::BadLabel));
    try {
        runAsync(integrations.statuses(true));
        FAIL() << "the statuses should fail";
    } catch (const IntegrationError& error) {
        EXPECT_EQ(error.reason(), IntegrationError::Reason::BadLabel);
    }

    FakeAppActionServer fakeActions;
    AppActionServer& actions = fakeActions;
    fakeActions.outcome = { AppActionOutcome::NeedsAccount { QStringLiteral("gmail"), { QStringLiteral("Work") } } };
    const JSONValue::Object arguments { { QStringLiteral("to"), QStringLiteral("ana@example.com") } };
    EXPECT_EQ(runAsync(actions.runAction(QStringLiteral("GMAIL_SEND"), arguments, false)), fakeActions.outcome);
    runAsync(actions.runAction(QStringLiteral("GMAIL_SEND"), arguments, true, QStringLiteral("Work")));
    EXPECT_EQ(fakeActions.runs,
        (QList<FakeAppActionServer::Run> { { QStringLiteral("GMAIL_SEND"), arguments, false, std::nullopt },
            { QStringLiteral("GMAIL_SEND"), arguments, true, QStringLiteral("Work") } }));
    fakeActions.failure = std::make_exception_ptr(AgentServerError(AgentServerError::SignedOut {}));
    EXPECT_THROW(runAsync(actions.findActions(QStringLiteral("send"), std::nullopt)), AgentServerError);

    FakeAppApprovalPresenting card;
    AppApprovalPresenting& presenting = card;
    std::optional<bool> answered;
    presenting.show({ QStringLiteral("Gmail"), QStringLiteral("Send email"), {} }, [&](bool allow) { answered = allow; });
    EXPECT_TRUE(card.respond(true));
    EXPECT_FALSE(card.respond(false));
    presenting.hide();
    EXPECT_EQ(answered, true);
    EXPECT_EQ(card.showing, std::nullopt);

    FakeLocalToolkitSource fakeToolkits;
    const LocalTool search { QStringLiteral("obsidian_search"), QStringLiteral("search"), QStringLiteral("Search"),
        QString(), QStringLiteral("{}"), true };
    fakeToolkits.entries = { { QStringLiteral("obsidian"), QStringLiteral("Obsidian"), { LocalToolStatus::Ready {} },
        { search } } };
    fakeToolkits.outcome = { LocalCallOutcome::SignIn {} };
    LocalToolkitSource& toolkits = fakeToolkits;
    EXPECT_EQ(toolkits.toolkits().size(), 1);
    EXPECT_EQ(runAsync(toolkits.call(QStringLiteral("obsidian"), search, {})), fakeToolkits.outcome);
}

TEST(ContractFakesTest, Agents)
{
    FakeAgentServer fakeServer;
    AgentServer& server = fakeServer;
    EXPECT_EQ(runAsync(server.admit(QStringLiteral("task-1"), AgentTaskPurpose::Routine)).model,
        QStringLiteral("test-model"));
    EXPECT_EQ(runAsync(server.identity(QStringLiteral("Inbox helper"), {})).name, QStringLiteral("Inbox helper"));
    EXPECT_TRUE(runAsync(server.starters({ QStringLiteral("runs a bakery") }, {})).isEmpty());
    fakeServer.failure = std::make_exception_ptr(AgentServerError(AgentServerError::Rejected { 404 }));
    try {
        runAsync(server.admit(QStringLiteral("task-2"), AgentTaskPurpose::Normal));
        FAIL() << "the admission should fail";
    } catch (const AgentServerError& error) {
        EXPECT_EQ(error, AgentServerError(AgentServerError::Rejected { 404 }));
        EXPECT_NE(error, AgentServerError(AgentServerError::Rejected { 500 }));
    }

    // A message without an origin is one the user typed.
    FakeWozzleDispatching fakeDispatch;
    WozzleDispatching& dispatch = fakeDispatch;
    dispatch.send(QStringLiteral("status?"), {}, {}, chatID);
    dispatch.send(QStringLiteral("daily run"), {}, {}, chatID, WozzleRunOrigin::Routine);
    dispatch.handOff({ QStringLiteral("find flights"), {}, {}, { WozzleTarget::New {} }, std::nullopt, {} });
    dispatch.createWozzles({ QStringLiteral("inbox") }, chatID);
    dispatch.stop(chatID);
    dispatch.retry(chatID);
    ASSERT_EQ(fakeDispatch.messages.size(), 2);
    EXPECT_EQ(fakeDispatch.messages[0].origin, WozzleRunOrigin::Typed);
    EXPECT_EQ(fakeDispatch.messages[1].origin, WozzleRunOrigin::Routine);
    EXPECT_EQ(fakeDispatch.handOffs.size(), 1);
    EXPECT_EQ(fakeDispatch.creations.size(), 1);
    EXPECT_EQ(fakeDispatch.stops, QList<QUuid> { chatID });
    EXPECT_EQ(fakeDispatch.retries, QList<QUuid> { chatID });

    FakeAnnouncing fakeAnnouncer;
    Announcing& announcer = fakeAnnouncer;
    int started = 0;
    EXPECT_TRUE(runAsync(announcer.announce(QStringLiteral("Radar is done."), [] { return true; }, [&] { ++started; })));
    EXPECT_FALSE(runAsync(announcer.announce(QStringLiteral("Quiet now."), [] { return false; }, [&] { ++started; })));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(fakeAnnouncer.spoken, QStringList { QStringLiteral("Radar is done.") });

    FakeWozzleDockPresenting fakeDock;
    FakeWozzleAnnouncementOverlay fakeBubbles;
    WozzleDockPresenting& dock = fakeDock;
    WozzleAnnouncementOverlay& bubbles = fakeBubbles;
    fakeDock.centers.insert(chatID, QPointF(40, 12));
    dock.refresh();
    dock.setArriving(chatID, true);
    const auto slot = dock.slotCenter(chatID);
    ASSERT_TRUE(slot);
    bubbles.streamBubble(QStringLiteral("Radar joined."));
    runAsync(bubbles.flySpawn(QStringLiteral("#3380FF"), *slot));
    dock.setArriving(chatID, false);
    EXPECT_EQ(dock.slotCenter(QUuid::createUuid()), std::nullopt);
    EXPECT_TRUE(fakeDock.arriving.isEmpty());
    EXPECT_EQ(fakeBubbles.spawns,
        (QList<FakeWozzleAnnouncementOverlay::Spawn> { { QStringLiteral("#3380FF"), QPointF(40, 12) } }));
}

TEST(ContractFakesTest, RoutineRunsEndOnceThroughTheCallback)
{
    FakeRoutineRunning fakeRunner;
    fakeRunner.agentChats = { chatID };
    RoutineRunning& runner = fakeRunner;
    QList<QPair<QString, RoutineRunEnd>> endings;

    EXPECT_EQ(runner.runRoutine(QUuid::createUuid(), QUuid::createUuid(), QStringLiteral("t"), QStringLiteral("p")),
        std::nullopt);
    // Nobody is told while no callback is set.
    const auto first = runner.runRoutine(chatID, QUuid::createUuid(), QStringLiteral("News"), QStringLiteral("digest"));
    ASSERT_TRUE(first);
    fakeRunner.end(*first, RoutineRunEnd::Done);

    runner.setOnRoutineEnded([&](const QString& taskID, RoutineRunEnd end) { endings.append({ taskID, end }); });
    const auto second = runner.runRoutine(chatID, QUuid::createUuid(), QStringLiteral("News"), QStringLiteral("digest"));
    ASSERT_TRUE(second);
    runner.onRoutineEnded()(*second, RoutineRunEnd::Unreachable);
    EXPECT_EQ(endings, (QList<QPair<QString, RoutineRunEnd>> { { *second, RoutineRunEnd::Unreachable } }));
}

TEST(ContractFakesTest, SuggestionsAndResearch)
{
    FakeSuggestionServer fakeServer;
    const SuggestionCard card { QStringLiteral("Scout"), QStringLiteral("Compare pricing"), QStringLiteral("body"),
        QStringLiteral("task"), std::nullopt };
    fakeServer.cards = { card };
    fakeServer.plan = { { ResearchStep::Find { QStringLiteral("gmail"), QStringLiteral("invoices") } } };
    SuggestionServer& server = fakeServer;

    // A request with no agents, no history and no findings is a valid one.
    SuggestionRequest request { .localTime = QDateTime(QDate(2025, 3, 7), QTime(8, 0), Qt::UTC),
        .timeZone = QTimeZone::utc() };
    EXPECT_EQ(runAsync(server.suggestions(request)), QList<SuggestionCard> { card });
    request.found = { { QStringLiteral("gmail"), QStringLiteral("Invoice"), QStringLiteral("due"), std::nullopt } };
    EXPECT_EQ(request.localTime, fakeServer.requests[0].localTime);

    const ResearchRequest research { .localTime = request.localTime, .timeZone = request.timeZone };
    EXPECT_TRUE(runAsync(server.research(research)));
    EXPECT_EQ(runAsync(server.research(research)), std::nullopt);
    EXPECT_EQ(runAsync(server.revise(card, QStringLiteral("shorter"), { QStringLiteral("Scout"), QString(), {} })),
        std::nullopt);

    FakeSuggestionActing fakeActing;
    SuggestionActing& acting = fakeActing;
    const QUuid cardID = QUuid::createUuid();
    acting.approve(cardID);
    acting.decline(cardID, std::nullopt);
    EXPECT_TRUE(runAsync(acting.revise(cardID, QStringLiteral("weekly instead"))));
    EXPECT_EQ(fakeActing.approvals, QList<QUuid> { cardID });
    EXPECT_EQ(fakeActing.declines.size(), 1);
}

TEST(ContractFakesTest, MemoryMovesOnByRevision)
{
    FakeMemoryServer fake;
    MemoryServer& memory = fake;
    const MemoryFiles fetched = runAsync(memory.fetch());
    EXPECT_EQ(fetched, MemoryFiles::empty());

    const MemoryFiles saved = runAsync(memory.save(QStringLiteral("- likes tea"), QString(), fetched.revision));
    EXPECT_EQ(saved.revision, 1);
    const MemoryFiles remembered
        = runAsync(memory.remember({ MemoryFile::Volatile, QStringLiteral("planning Lisbon") }));
    EXPECT_EQ(remembered, (MemoryFiles { QStringLiteral("- likes tea"), QStringLiteral("- planning Lisbon"), 2 }));

    // An edit based on a revision the server has left behind is refused.
    try {
        runAsync(memory.save(QStringLiteral("stale"), QString(), saved.revision));
        FAIL() << "the stale save should fail";
    } catch (const MemoryServerError& error) {
        EXPECT_EQ(error, MemoryServerError(MemoryServerError::Changed {}));
    }

    runAsync(memory.update({}));
    EXPECT_EQ(fake.updates.size(), 1);
    EXPECT_EQ(runAsync(memory.forget()), (MemoryFiles { QString(), QString(), 4 }));
}

TEST(ContractFakesTest, AllPermissionsAreCheckedInOrderUpToTheFirstMissing)
{
    const struct {
        bool screen, accessibility, microphone;
        bool all;
        QStringList asked;
    } cases[] = {
        { true, true, true, true, { QStringLiteral("screenRecording"), QStringLiteral("accessibility"), QStringLiteral("microphone") } },
        { false, true, true, false, { QStringLiteral("screenRecording") } },
        { true, false, true, false, { QStringLiteral("screenRecording"), QStringLiteral("accessibility") } },
        { true, true, false, false, { QStringLiteral("screenRecording"), QStringLiteral("accessibility"), QStringLiteral("microphone") } },
    };
    for (const auto& c : cases) {
        FakePermissionChecking permissions;
        permissions.screenRecording = c.screen;
        permissions.accessibility = c.accessibility;
        permissions.microphone = c.microphone;
        PermissionChecking& checking = permissions;
        EXPECT_EQ(runAsync(checking.hasAll()), c.all);
        EXPECT_EQ(permissions.asked, c.asked);
    }
}
