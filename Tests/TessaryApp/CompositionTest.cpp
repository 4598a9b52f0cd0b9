#include "CompositionFixture.h"

#include "Computer/ComputerDriver.h"
#include "Computer/SystemComputer.h"
#include "Core/Computer/ComputerError.h"
#include "Core/Permissions/PermissionPage.h"
#include "Onboarding/Permissions/PermissionFlow.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The settings window while it shows.
QWindow* settingsWindow()
{
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    const auto found = std::find_if(windows.begin(), windows.end(),
        [](const QWindow* window) { return window->isVisible() && window->title() == SettingsPagesWindow::title(); });
    return found == windows.end() ? nullptr : *found;
}

TEST_F(CompositionTest, ATypedTurnGoesThroughTheCoordinatorToTheServerAndItsReplyIsSaved)
{
    tokens.save(QStringLiteral("T"));
    settings.setSpeechMuted(true);
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Hello from the fake server."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    start();
    ASSERT_TRUE(composition->coordinator());

    composition->coordinator()->submitText(QStringLiteral("What is this?"));

    ASSERT_TRUE(chatsSaved("Hello from the fake server."))
        << log.lines().join(u'\n').toStdString();
    const ReceivedRequest& chat = sent("/v1/chat");
    EXPECT_EQ(chat.header("Authorization"), "Bearer T");
    EXPECT_TRUE(chat.body.contains("What is this?"));
}

// A reply that asks for an action in the user's own connector (the
// "everything" server from npm, run as a local command): the action waits
// for the user's yes, runs once allowed, and its result reaches the reply.
TEST_F(CompositionTest, AReplyActsInALocalConnectorOnceTheUserAllowsIt)
{
    const TestPeers::Installation npm = TestPeers::find();
    if (npm.folder.isEmpty())
        GTEST_SKIP() << npm.reason.toStdString();
    tokens.save(QStringLiteral("T"));
    settings.setSpeechMuted(true);
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    const QList<FakeAnswer> replies {
        modelReply(QStringLiteral("On it. [APPS:turn on the simulated logging in Everything]")),
        modelReply(QStringLiteral("Looking. [FIND:mcp_everything:simulated logging]")),
        modelReply(QStringLiteral("Turning it on. [RUN:MCP_EVERYTHING_TOGGLE_SIMULATED_LOGGING] {}")),
        modelReply(QStringLiteral("[DONE:the simulated logging is on]")),
    };
    QList<ReceivedRequest> chats;
    server->onRequest = [this, &replies, &chats](const ReceivedRequest& request) {
        if (request.path != u"/v1/chat")
            return;
        chats.append(request);
        server->answer("POST", QStringLiteral("/v1/chat"), replies.value(chats.size() - 1, modelReply(QStringLiteral("Done."))));
    };
    start();
    CustomConnectorHub& hub = composition->connectorHub();
    runAsync(hub.add({ .name = QStringLiteral("Everything"), .isCommand = true,
                 .command = QStringLiteral("%1 %2 stdio")
                                .arg(npm.node, TestPeers::file(npm, QStringLiteral("@modelcontextprotocol/server-everything/dist/index.js"))) }),
        120s);
    ASSERT_TRUE(hub.toolkits().front().status.is<LocalToolStatus::Ready>())
        << hub.failureReason(hub.connectors().front().id).value_or(QString()).toStdString();
    const SettingsModel& settingsPage = composition->settingsModel();
    const std::optional<LocalToolkitEntry> listed = settingsPage.localEntry(hub.connectors().front());
    ASSERT_TRUE(listed) << "the settings page lists what the hub holds";
    EXPECT_TRUE(listed->status.is<LocalToolStatus::Ready>());

    composition->coordinator()->submitText(QStringLiteral("Turn on the simulated logging"));

    ASSERT_TRUE(runUntil([this] { return composition->coordinator()->isWaitingForApproval(); }, 60s))
        << log.lines().join(u'\n').toStdString();
    ASSERT_EQ(chats.size(), 3);
    EXPECT_TRUE(chats[0].body.contains("Connected apps you can use: Everything.")) << "the reply was offered the connector";
    composition->coordinator()->answerApprovalCard(true);

    ASSERT_TRUE(chatsSaved("the simulated logging is on", 60s))
        << log.lines().join(u'\n').toStdString();
    ASSERT_EQ(chats.size(), 4);
    EXPECT_TRUE(chats[3].body.contains("Started simulated")) << "the action's result went back to the model";
}

// Home's pages of an agent reach the runtime: the routine an agent proposes
// is stored once accepted on its page, and a message typed in its chat goes
// to the agent's runner, which writes into the chat what became of it.
TEST_F(CompositionTest, AnAgentsPageInHomeAcceptsItsRoutineAndSendsItsMessages)
{
    signInBeforeStart();
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); })) << log.lines().join(u'\n').toStdString();
    const QUuid scout = createScoutAndTakeItsRoutine();
    NotchState& notch = composition->notch();
    const auto stored = [this] {
        QFile file(data.filePath(QStringLiteral("routines.json")));
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("Morning skills");
    };
    EXPECT_TRUE(runUntil(stored)) << log.lines().join(u'\n').toStdString();
    EXPECT_FALSE(composition->chatStore().chat(scout)->wozzle->routineSuggestion.has_value());

    notch.setDraft(QStringLiteral("Which skills pay most?"));
    notch.submitDraft();
    EXPECT_TRUE(notch.draft().isEmpty()) << "the message went";
    EXPECT_TRUE(runUntil([&] { return composition->chatStore().chat(scout)->messages.size() >= 2; }))
        << "the user's line and the runner's";
}

// Connecting one of the server's integrations: its page opens in the browser
// with the notch told that a panel is up over it, and the link that comes
// back decides the outcome. A refused request opens nothing and leaves the
// notch alone.
TEST_F(CompositionTest, AServerIntegrationConnectsThroughItsPageAndTheLinkThatEndsIt)
{
    tokens.save(QStringLiteral("T"));
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    const QString page = QStringLiteral("https://connect.example/gmail?session=1");
    const struct {
        const char* name;
        FakeAnswer answer;
        QString link;
        IntegrationConnectOutcome outcome;
        QList<bool> panel;
    } cases[] = {
        { "connected", FakeAnswer::json(200, R"({"url":"https://connect.example/gmail?session=1"})"),
            QStringLiteral("velkin://integrations?result=connected"), { IntegrationConnectOutcome::Connected {} },
            { true, false } },
        { "cancelled", FakeAnswer::json(200, R"({"url":"https://connect.example/gmail?session=1"})"),
            QStringLiteral("velkin://integrations?result=cancelled"), { IntegrationConnectOutcome::NotConnected {} },
            { true, false } },
        { "refused", FakeAnswer::json(422, R"({"error":"unavailable"})"), {},
            { IntegrationConnectOutcome::Failed { IntegrationError::Reason::Unavailable } }, {} },
    };
    start();
    QList<bool> panel;
    NotchCallbacks& callbacks = composition->notch().callbacks();
    callbacks.onSystemPanel = [&panel, shown = callbacks.onSystemPanel](bool open) {
        panel.append(open);
        if (shown)
            shown(open);
    };
    for (const auto& [name, answer, link, outcome, told] : cases) {
        SCOPED_TRACE(name);
        browser.pages.clear();
        panel.clear();
        server->answer("POST", QStringLiteral("/v1/integrations/gmail/connect"), answer);

        auto connecting = composition->connectIntegration(QStringLiteral("gmail"), QStringLiteral("Work"), std::nullopt);
        if (!link.isEmpty()) {
            ASSERT_TRUE(runUntil([this] { return !browser.pages.isEmpty(); }));
            EXPECT_EQ(browser.pages, QList<QUrl> { QUrl(page) });
            EXPECT_EQ(panel, QList<bool> { true });
            composition->openLink(link);
        }

        EXPECT_EQ(runAsync(std::move(connecting), 30s), outcome);
        EXPECT_EQ(panel, told);
        EXPECT_TRUE(sent("/v1/integrations/gmail/connect").body.contains("Work"));
        if (link.isEmpty()) {
            EXPECT_TRUE(browser.pages.isEmpty());
        }
    }
}

// The stored session is checked once at start: a confirmed account is kept
// and shown, a refusal ends the session, and a server that answers with
// anything else leaves the user signed in.
// The offscreen platform has one screen, so the notch has one panel; the
// status item and a plain second launch both reach home through it.
TEST_F(CompositionTest, TheStatusItemAndASecondLaunchOpenHomeOnTheNotch)
{
    signInBeforeStart();
    start();
    EXPECT_TRUE(logged(QStringLiteral("Notch windows: 1"))) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(tray->accessibleName, QStringLiteral("Velkin"));
    NotchState& notch = composition->notch();

    tray->click();
    EXPECT_TRUE(notch.isExpanded());
    EXPECT_TRUE(notch.expandedDisplayID().has_value());
    EXPECT_TRUE(composition->chatStore().isHomeOpen());
    tray->click();
    EXPECT_FALSE(notch.isExpanded());
    EXPECT_FALSE(composition->chatStore().isHomeOpen());
    EXPECT_EQ(tray->menus, 0) << "no onboarding runs, so a click never offers the quit menu";

    // A second launch opens home, and does not close it when it is open.
    composition->openHomeFromDock();
    composition->openHomeFromDock();
    EXPECT_TRUE(notch.isExpanded());
}

TEST_F(CompositionTest, TheSessionCheckKeepsAConfirmedAccountAndEndsARefusedOne)
{
    const struct {
        const char* name;
        FakeAnswer answer;
        bool keepsToken;
        std::optional<QString> email;
    } cases[] = {
        { "confirmed", FakeAnswer::json(200, account), true, QStringLiteral("ada@example.com") },
        { "refused", FakeAnswer::empty(401), false, std::nullopt },
        { "garbage", FakeAnswer::json(200, "{not json"), true, QStringLiteral("old@example.com") },
        { "server error", FakeAnswer::empty(500), true, QStringLiteral("old@example.com") },
    };
    for (const auto& [name, answer, keepsToken, email] : cases) {
        SCOPED_TRACE(name);
        tokens.save(QStringLiteral("T"));
        settings.setAccountEmail(QStringLiteral("old@example.com"));
        server->answer("GET", QStringLiteral("/v1/me"), answer);
        const qsizetype since = log.lines().size();
        start();

        ASSERT_TRUE(runUntil([&] {
            return logged(QStringLiteral("Session confirmed"), since) || logged(QStringLiteral("Session ended"), since)
                || logged(QStringLiteral("Session not checked: the server did not answer"), since);
        }));
        EXPECT_EQ(tokens.token().has_value(), keepsToken);
        EXPECT_EQ(settings.accountEmail(), email);
        EXPECT_EQ(composition->notch().account().has_value(), email.has_value());
        composition.reset();
    }
}

// A welcome tour cut short resumes once the session holds, without its
// video, and a finished one does not; the settings replay it, though not
// over a tour that runs.
TEST_F(CompositionTest, AnUnfinishedWelcomeTourResumesAtTheSessionCheckAndTheSettingsReplayIt)
{
    tokens.save(QStringLiteral("T"));
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    settings.setHasCompletedTour(false);
    start();
    ASSERT_TRUE(runUntil([this] { return composition->tour().phase() == TourFlow::Phase::Panel; }));
    composition.reset();

    settings.setHasCompletedTour(true);
    const qsizetype since = log.lines().size();
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed"), since); }));
    EXPECT_FALSE(composition->tour().isRunning());

    composition->settingsModel().replayWelcomeTour();
    EXPECT_TRUE(composition->tour().isRunning());
    EXPECT_FALSE(settings.hasCompletedTour());
    // The server has no intro video: the tour goes on without it.
    ASSERT_TRUE(runUntil([this] { return composition->tour().phase() == TourFlow::Phase::Panel; }, 20s));
    EXPECT_FALSE(log.lines().filter(QStringLiteral("Intro video: no config")).isEmpty());
    EXPECT_TRUE(logged(QStringLiteral("Tour: no intro video; straight to Show me"), since));
    composition->settingsModel().replayWelcomeTour();
    EXPECT_EQ(composition->tour().phase(), TourFlow::Phase::Panel) << "a replay would begin again";
}

// A replayed tour opens with the video the server describes: fetched, played
// in its bubble, its cue carried out at its time, a cue past its end never,
// and the Show me panel once it has ended and gone.
TEST_F(CompositionTest, TheWelcomeTourPlaysTheServersIntroVideoAndItsCuesBeforeTheShowMePanel)
{
    QString error;
    const QString video = makeTestVideo(data.path(), 2, &error);
    if (video.isEmpty())
        GTEST_SKIP() << error.toStdString();
    QFile file(video);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    server->answer("GET", QStringLiteral("/media/intro.avi"),
        FakeAnswer { .headers = { { "Content-Type", "video/x-msvideo" } }, .body = file.readAll() });
    const QByteArray media = server->baseURL().toString().toUtf8() + "media/intro.avi?key=secret";
    server->answer("GET", QStringLiteral("/v1/intro"),
        FakeAnswer::json(200,
            R"({"videoURL":")" + media + R"(","cues":[{"at":0.5,"kind":"open","url":"https://example.com/welcome"},)"
                + R"({"at":30,"kind":"open","url":"https://example.com/late"},{"at":1,"kind":"dance"}]})"));
    signInBeforeStart();
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));

    composition->settingsModel().replayWelcomeTour();
    ASSERT_TRUE(runUntil([this] { return composition->tour().phase() == TourFlow::Phase::Video; }, 20s));
    const QQuickWindow* window = composition->tourWindows().video().window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(runUntil([this] { return !browser.pages.isEmpty(); }, 10s));
    EXPECT_EQ(browser.pages, QList<QUrl> { QUrl(QStringLiteral("https://example.com/welcome")) });
    EXPECT_GT(window->opacity(), 0) << "the ready video fades in";

    ASSERT_TRUE(runUntil([this] { return composition->tour().phase() == TourFlow::Phase::Panel; }, 20s));
    EXPECT_EQ(composition->tourWindows().video().window(), nullptr);
    EXPECT_EQ(browser.pages.size(), 1);
    EXPECT_TRUE(logged(QStringLiteral("Intro video: 1 bad cues dropped")));
    EXPECT_TRUE(logged(QStringLiteral("Tour: intro video with 2 cues")));
    EXPECT_TRUE(logged(QStringLiteral("Tour: opening example.com")));
    EXPECT_TRUE(log.lines().filter(QStringLiteral("secret")).isEmpty()) << "addresses are logged without their query";
}

// An Ogg video would bring the player down with the program: the tour goes
// on to its Show me panel without playing it.
TEST_F(CompositionTest, AnOggIntroVideoIsNotPlayed)
{
    server->answer("GET", QStringLiteral("/media/intro.ogv"),
        FakeAnswer { .headers = { { "Content-Type", "video/ogg" } }, .body = QByteArray("OggS").append(4096, '\x01') });
    server->answer("GET", QStringLiteral("/v1/intro"),
        FakeAnswer::json(200, R"({"videoURL":")" + server->baseURL().toString().toUtf8() + R"(media/intro.ogv","cues":[]})"));
    signInBeforeStart();
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));

    composition->settingsModel().replayWelcomeTour();
    ASSERT_TRUE(runUntil([this] { return composition->tour().phase() == TourFlow::Phase::Panel; }, 20s));
    EXPECT_TRUE(logged(QStringLiteral("Intro video: not played: an Ogg video")));
    EXPECT_TRUE(logged(QStringLiteral("Tour: no intro video; straight to Show me")));
}

// Once the welcome tour and the walk through home are over, nothing of the
// first run is left behind: the scrim's panes are destroyed, not hidden, and
// so is the permission set-up the session check made to ask whether it
// resumes; a replay from the settings makes the scrim again.
TEST_F(CompositionTest, TheFirstRunsWindowsAreDestroyedOnceItIsOverAndAReplayMakesThemAgain)
{
    signInBeforeStart();
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));
    const auto scrimPanes = [] {
        const QWindowList windows = QGuiApplication::allWindows();
        return std::count_if(windows.begin(), windows.end(),
            [](const QWindow* window) { return window->title() == u"Velkin scrim"; });
    };

    composition->settingsModel().replayWelcomeTour();
    TourFlow* tour = &composition->tour();
    const QPointer<QObject> setUp(&composition->permissions());
    ASSERT_TRUE(runUntil([&] { return tour->phase() == TourFlow::Phase::Panel; }, 20s));
    tour->showMeModel().showMe();
    ASSERT_TRUE(runUntil([&] { return composition->tourWindows().cardWindow() != nullptr; }));
    EXPECT_GT(scrimPanes(), 0) << "the card dims the screens";
    TourModel& card = tour->model();
    // Each press again until the card takes it: one too soon after a step
    // came is dropped.
    ASSERT_TRUE(runUntil([&] {
        if (card.progress().step != TourStep::Finale)
            card.handle(TourAction::of(TourAction::Kind::Skip));
        return card.progress().step == TourStep::Finale;
    }));
    ASSERT_TRUE(runUntil([&] {
        if (tour->phase() != TourFlow::Phase::Finale)
            card.handle(TourAction::of(TourAction::Kind::ShowMe));
        return tour->phase() == TourFlow::Phase::Finale;
    }));
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Tour finished")); }, 30s));
    NotchState& notch = composition->notch();
    if (waitUntil([&] { return notch.isHomeTourRunning(); }, 5s))
        composition->notchWindows().collapse();

    EXPECT_TRUE(runUntil([&] { return setUp.isNull() && scrimPanes() == 0; }, 20s))
        << (setUp ? "the set-up is kept; " : "") << scrimPanes() << " scrim panes";

    composition->settingsModel().replayWelcomeTour();
    ASSERT_TRUE(runUntil([&] { return tour->phase() == TourFlow::Phase::Panel; }, 20s));
    tour->showMeModel().showMe();
    ASSERT_TRUE(runUntil([&] { return composition->tourWindows().cardWindow() != nullptr; }));
    EXPECT_GT(scrimPanes(), 0) << "the replayed card dims the screens again";
}

// The walk through home opens home on its empty page and holds back a
// replay of the welcome tour; closing home ends it, marked as done, before
// any starter agent was made.
TEST_F(CompositionTest, TheHomeTourOpensHomeHoldsTheReplayBackAndEndsWhenHomeCloses)
{
    tokens.save(QStringLiteral("T"));
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    start();
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Session confirmed")); }));
    NotchState& notch = composition->notch();
    notch.setFinishedHomeTour(false);
    composition->homeTour().start();
    EXPECT_TRUE(notch.isHomeTourRunning());
    ASSERT_TRUE(runUntil([&notch] { return notch.isExpanded(); }));
    EXPECT_EQ(notch.page(), HomePage::empty());

    composition->settingsModel().replayWelcomeTour();
    EXPECT_FALSE(composition->tour().isRunning());
    EXPECT_TRUE(notch.isExpanded());

    composition->notchWindows().collapse();
    ASSERT_TRUE(runUntil([this] { return !composition->homeTour().isRunning(); }));
    EXPECT_FALSE(notch.isHomeTourRunning());
    EXPECT_TRUE(notch.hasFinishedHomeTour());
    QTest::qWait(1500);
    EXPECT_TRUE(composition->chatStore().wozzles().isEmpty());
}

// With the server's starters and speech failing, the walk through home
// gives each line its reading time, makes the fixed three starter agents
// through the runner, outlining the first two, and closes home at its end,
// marked as done.
TEST_F(CompositionTest, TheHomeTourMakesTheFixedStartersWhenTheServerFailsAndClosesHome)
{
    tokens.save(QStringLiteral("T"));
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    server->answer("POST", QStringLiteral("/v1/wozzles/starters"), FakeAnswer::empty(500));
    start();
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Session confirmed")); }));
    NotchState& notch = composition->notch();
    composition->homeTour().start();
    ASSERT_TRUE(runUntil([&notch] { return notch.isExpanded(); }));

    // The pill and the first two starters are outlined at once.
    qsizetype mostOutlines = 0;
    ASSERT_TRUE(runUntil(
        [this, &mostOutlines] {
            mostOutlines = std::max(mostOutlines, composition->overlay().state().annotations().size());
            return !composition->homeTour().isRunning();
        },
        120s));
    EXPECT_GE(mostOutlines, 2);
    QStringList made;
    for (const Chat& chat : composition->chatStore().wozzles())
        made.append(chat.wozzle->name);
    QStringList fixed;
    for (const WozzleIdentity& identity : StarterWozzles::fallback())
        fixed.append(identity.name);
    EXPECT_EQ(made, fixed);
    EXPECT_TRUE(settings.hasMadeStarterWozzles());
    EXPECT_TRUE(runUntil([&notch] { return !notch.isExpanded(); }));
    EXPECT_TRUE(notch.hasFinishedHomeTour());
    EXPECT_FALSE(notch.isHomeTourRunning());
}

// The tour's interview runs over the server: the opening is read out, a
// typed answer reaches the model, the wrap-up's notes are saved and handed
// to the starter preparer, and the tour moves on to drawing by itself. A
// press on the tour's card flashes the companion's click ring.
TEST_F(CompositionTest, TheTourInterviewTakesATypedAnswerSavesItsNotesAndMovesOn)
{
    tokens.save(QStringLiteral("T"));
    settings.setSpeechMuted(true);
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    server->answer("PUT", QStringLiteral("/v1/me/notes"), FakeAnswer::json(200, "{}"));
    server->onRequest = [this](const ReceivedRequest& request) {
        if (request.path != u"/v1/chat")
            return;
        const bool wrapsUp = request.body.contains("[NOTES]");
        server->answer("POST", QStringLiteral("/v1/chat"),
            modelReply(wrapsUp ? QStringLiteral("Thanks, Ada! [NOTES]\\n- runs a bakery")
                               : QStringLiteral("A bakery, lovely. [DONE]")));
    };
    start();
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Session confirmed")); }));
    TourFlow& tour = composition->tour();
    tour.start(std::nullopt);
    // After the time the intro video would have started, which the server
    // does not describe.
    ASSERT_TRUE(runUntil([&tour] { return tour.phase() == TourFlow::Phase::Panel; }, 20s));
    tour.showMeModel().showMe();
    ASSERT_TRUE(runUntil([&tour] { return tour.phase() == TourFlow::Phase::Card; }));
    QQuickWindow* cardWindow = nullptr;
    ASSERT_TRUE(runUntil([&] { return (cardWindow = composition->tourWindows().cardWindow()) != nullptr; }));
    QTest::mouseClick(cardWindow, Qt::LeftButton, {}, QPoint(12, 300));
    EXPECT_TRUE(composition->overlay().state().clickRing());

    // Straight to the finale, then back step by step to the interview.
    TourModel& card = tour.model();
    const auto walkTo = [&card](TourAction::Kind kind, TourStep step) {
        return runUntil([&] {
            if (card.progress().step != step)
                card.handle(TourAction::of(kind));
            return card.progress().step == step;
        });
    };
    ASSERT_TRUE(walkTo(TourAction::Kind::Skip, TourStep::Finale));
    for (const TourStep step : { TourStep::Type, TourStep::Circle, TourStep::Draw, TourStep::Interview })
        ASSERT_TRUE(walkTo(TourAction::Kind::Back, step));

    const InterviewCardModel& interview = *card.interview();
    ASSERT_TRUE(runUntil([&interview] { return interview.status() == InterviewStatus { InterviewStatus::AnswerPrompt {} }; },
        60s));
    EXPECT_EQ(interview.bubbles().size(), 5) << "the opening is read out";
    card.handle(TourAction::answer({ InterviewAction::Typed { QStringLiteral("I run a bakery") } }));
    ASSERT_TRUE(runUntil([&card] { return card.progress().step == TourStep::Draw; }, 60s));
    EXPECT_TRUE(sent("/v1/me/notes").body.contains("runs a bakery"));
    EXPECT_TRUE(sent("/v1/wozzles/starters").body.contains("runs a bakery"));
    EXPECT_FALSE(logged(QStringLiteral("Saving the interview's notes failed")));
}

// Only the link of this very attempt completes it; anything else ends it as
// failed and stores nothing.
TEST_F(CompositionTest, ASignInCompletesOnlyWithItsOwnLink)
{
    server->answer("POST", QStringLiteral("/v1/auth/session"),
        FakeAnswer::json(200, R"({"token":"fresh","user":{"email":"ada@example.com","name":"Ada"}})"));
    const auto linkOf = [](const QUrl& page, const QString& ticket) {
        const QString state = QUrlQuery(page).queryItemValue(QStringLiteral("state"));
        return QStringLiteral("velkin://signed-in?state=%1&ticket=%2").arg(state, ticket);
    };
    const struct {
        const char* name;
        std::function<QString(const QUrl&)> link;
    } refused[] = {
        { "wrong state", [](const QUrl&) { return QStringLiteral("velkin://signed-in?state=other&ticket=t"); } },
        { "no ticket", [&linkOf](const QUrl& page) { return linkOf(page, QString()); } },
        { "unknown host", [](const QUrl&) { return QStringLiteral("velkin://elsewhere?state=s"); } },
    };
    const QString failedLine = QStringLiteral("Sign-in failed: Couldn\u2019t sign in. Try again.");
    for (const auto& [name, link] : refused) {
        SCOPED_TRACE(name);
        browser.pages.clear();
        const qsizetype since = log.lines().size();
        start();
        ASSERT_TRUE(signInOnTheCard());
        composition->openLink(link(browser.pages.first()));
        ASSERT_TRUE(runUntil([&] { return logged(failedLine, since); }))
            << log.lines().join(u'\n').toStdString();
        EXPECT_FALSE(tokens.token());
        composition.reset();
    }

    browser.pages.clear();
    start();
    ASSERT_TRUE(signInOnTheCard());
    const QUrl page = browser.pages.first();
    EXPECT_EQ(page.path(), u"/v1/auth/google/start");
    composition->openLink(linkOf(page, QStringLiteral("TK")));

    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Signed in again")); }));
    EXPECT_EQ(tokens.token(), u"fresh");
    EXPECT_EQ(settings.accountEmail(), u"ada@example.com");
    EXPECT_TRUE(sent("/v1/auth/session").body.contains("\"ticket\":\"TK\""));
    // A link that comes after the attempt ended finds nobody waiting.
    composition->openLink(linkOf(page, QStringLiteral("TK")));
    EXPECT_TRUE(logged(QStringLiteral("A link arrived while no sign-in waited for it: velkin://signed-in")));
}

TEST_F(CompositionTest, SigningOutEndsTheSessionAtOnceAndTellsTheServer)
{
    tokens.save(QStringLiteral("T"));
    settings.setAccountEmail(QStringLiteral("ada@example.com"));
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    server->answer("POST", QStringLiteral("/v1/auth/signout"), FakeAnswer::empty(204));
    start();
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Session confirmed")); }));

    composition->signOut();

    ASSERT_TRUE(runUntil([this] { return requested().contains(u"POST /v1/auth/signout"); }));
    EXPECT_EQ(sent("/v1/auth/signout").header("Authorization"), "Bearer T");
    ASSERT_TRUE(runUntil([this] { return !tokens.token(); }));
    EXPECT_FALSE(settings.accountEmail());
    EXPECT_FALSE(composition->notch().account());
}

// A press while a permission is missing is refused with what is missing,
// and accessibility, whose answer takes a bus round trip, is asked again so
// that access granted since counts from the next press.
TEST_F(CompositionTest, APressWithAPermissionMissingSaysWhichAndAsksAgain)
{
    permissions.accessibility = false;
    permissions.microphone = false;
    signInBeforeStart();
    start();
    ASSERT_TRUE(runUntil([this] { return permissions.asked.contains(QStringLiteral("accessibility")); }));

    composition->coordinator()->handleHotkey(HotkeyEvent::Pressed);

    EXPECT_TRUE(logged(QStringLiteral("Cannot listen; missing: accessibility, microphone")));
    ASSERT_TRUE(runUntil([this] { return permissions.asked.count(QStringLiteral("accessibility")) == 2; }));

    // However many computer actions find accessibility missing (no desktop
    // bus here), the user is sent back to the set-up once a minute.
    const QString nudge = QStringLiteral("A computer action found a permission missing");
    ComputerDriver& driver = composition->computer().driver();
    for (int action = 0; action < 4; ++action) {
        EXPECT_THROW(runAsync(driver.perform(ComputerAction { ComputerAction::ListApps {} },
                         ComputerActor { ComputerActor::Buddy {} }, CancelToken())),
            ComputerError);
    }
    ASSERT_TRUE(runUntil([&] { return logged(nudge); }));
    EXPECT_FALSE(happensWithin([&] { return log.lines().count(nudge) > 1; }, 500ms));
}

// The permission set-up's accessibility step hears of a grant when the
// desktop announces it, and its ticks ask the desktop nothing meanwhile.
TEST_F(CompositionTest, ThePermissionSetUpHearsAccessibilityGrantedWithoutAskingEachTick)
{
    permissions.accessibility = false;
    settings.setHasCompletedPermissions(false);
    settings.setPermissionStage(QStringLiteral("step.accessibility.open"));
    signInBeforeStart();
    start();
    PermissionFlow& flow = composition->permissions();
    ASSERT_TRUE(runUntil([&flow] { return flow.isRunning(); })) << log.lines().join(u'\n').toStdString();
    const auto asked = [this] { return permissions.asked.count(QStringLiteral("accessibility")); };
    const qsizetype before = asked();
    EXPECT_FALSE(waitUntil([&] { return asked() > before; }, 1500ms)) << "the ticks asked the desktop";
    EXPECT_EQ(flow.page(), PermissionPage::step(PermissionKind::Accessibility, StepPhase::Open));

    permissions.accessibility = true;
    permissions.accessibilityChanged();
    EXPECT_TRUE(runUntil([&flow] { return flow.page() != PermissionPage::step(PermissionKind::Accessibility, StepPhase::Open); }));
    EXPECT_EQ(asked(), before + 1);
}

// What the notch asks of the application: links of chats open only when
// they are web pages, through the one opener, and home folds away after;
// the home size is loaded and kept; a notice's button does what its kind says.
TEST_F(CompositionTest, TheNotchOpensOnlyWebLinksKeepsTheHomeSizeAndActsOnNotices)
{
    settings.setHomeSize(QSizeF(900, 700));
    signInBeforeStart();
    start();
    NotchState& notch = composition->notch();
    EXPECT_EQ(notch.homeSize(), QSizeF(900, 700));
    notch.commitHomeSize(QSizeF(1000, 760));
    EXPECT_EQ(settings.homeSize(), QSizeF(1000, 760));

    tray->click();
    ASSERT_TRUE(notch.isExpanded());
    for (const char* link : { "mailto:ada@example.com", "file:///etc/passwd", "javascript:alert(1)",
             "velkin://signed-in?state=s", "example.com", "" })
        notch.openLink(QString::fromUtf8(link));
    EXPECT_TRUE(browser.pages.isEmpty()) << browser.pages.first().toString().toStdString();
    EXPECT_TRUE(notch.isExpanded());
    notch.openLink(QStringLiteral("HTTPS://example.com/Page"));
    EXPECT_EQ(browser.pages, QList { QUrl(QStringLiteral("https://example.com/Page")) });
    EXPECT_TRUE(runUntil([&notch] { return !notch.isExpanded(); }));

    ASSERT_TRUE(composition->notchWindows().showNotice(NotchNotice::micSwitched(QStringLiteral("USB"), QStringLiteral("Built-in"))));
    notch.noticeAction();
    EXPECT_FALSE(notch.isExpanded()) << "a switched microphone needs nothing";
    ASSERT_TRUE(runUntil([&notch] { return !notch.isNoticeShown(); }));
    ASSERT_TRUE(composition->notchWindows().showNotice(NotchNotice::noMicrophone(QStringLiteral("USB"))));
    notch.noticeAction();
    // The settings window opens on the microphone setting; home stays where
    // it was.
    EXPECT_FALSE(notch.showsSettings());
    EXPECT_EQ(composition->settingsModel().page(), SettingsPage::Microphone);
    EXPECT_EQ(composition->settingsModel().highlightedSetting(), SettingID::Microphone);
    const QList<QWindow*> windows = QGuiApplication::topLevelWindows();
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                  [](const QWindow* window) { return window->isVisible() && window->title() == SettingsPagesWindow::title(); }),
        1);
}

// The Integrations page asks the server for its apps as it opens: while the
// server says nothing the program goes on (its timers keep firing, the page
// can be left and shown again), and a server that answers with no HTTP at
// all is named above the rows.
TEST_F(CompositionTest, AnUnreachableServerLeavesTheSettingsWorkingAndTheIntegrationsPageSaysSo)
{
    tokens.save(QStringLiteral("T"));
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    server->answer("GET", QStringLiteral("/v1/integrations"), FakeAnswer { .silent = true });
    start();
    SettingsModel& model = composition->settingsModel();
    ASSERT_TRUE(runUntil([&model] { return model.signedIn(); }));
    model.setPage(SettingsPage::Integrations);
    tray->contextMenu[0].action();
    const auto asked = [this] { return requested().count(QStringLiteral("GET /v1/integrations")); };
    ASSERT_TRUE(runUntil([&] { return asked() == 1; })) << requested().join(u' ').toStdString();

    // A stall of the main thread shows as a long gap between the ticks: a
    // wait on the silent server would hold it for the request's whole
    // minute, where a loaded machine holds it for a few seconds at most.
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    sinceTick.start();
    ticks.start(20);
    model.setPage(SettingsPage::Voice);
    QTest::qWait(1500);
    model.setPage(SettingsPage::Integrations);
    ASSERT_TRUE(runUntil([&] { return asked() == 2; })) << "the page asks again as it shows again";
    QTest::qWait(1500);
    ticks.stop();
    EXPECT_LT(longestGap, 10000);
    EXPECT_EQ(model.integrationCaption(), QString()) << "no answer yet";

    server->answer("GET", QStringLiteral("/v1/integrations"), FakeAnswer { .raw = QByteArray("no HTTP here\r\n") });
    runAsync(model.refreshIntegrations());
    EXPECT_EQ(model.integrationCaption(), u"Couldn't reach the server");
}

// A closed settings window goes a moment later with all its page made;
// opened again, it is made anew on the page it was left on.
TEST_F(CompositionTest, AClosedSettingsWindowIsLetGoAndMadeAgainOnItsPage)
{
    signInBeforeStart();
    start();
    SettingsModel& model = composition->settingsModel();
    ASSERT_TRUE(runUntil([&model] { return model.signedIn(); }));
    model.setPage(SettingsPage::Cursor);
    tray->contextMenu[0].action();
    const QPointer<QWindow> closed = settingsWindow();
    ASSERT_NE(closed, nullptr);
    closed->close();
    EXPECT_TRUE(runUntil([&closed] { return closed.isNull(); })) << "the closed window stays";

    tray->contextMenu[0].action();
    QWindow* opened = settingsWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(model.page(), SettingsPage::Cursor);
    const auto* quick = qobject_cast<QQuickWindow*>(opened);
    ASSERT_NE(quick, nullptr);
    EXPECT_TRUE(runUntil([quick] { return quick->isExposed(); }));
}

// The settings reach the application: the tray's item opens their window,
// a setting the assistant names is shown there and its row's place on the
// screen handed back, and the custom connector card and the Obsidian card
// change what the connector hub holds.
TEST_F(CompositionTest, TheSettingsOpenFromTheTrayShowASettingAndChangeTheConnectors)
{
    signInBeforeStart();
    start();
    SettingsModel& model = composition->settingsModel();
    ASSERT_TRUE(runUntil([&model] { return model.signedIn(); }));
    ASSERT_EQ(settingsWindow(), nullptr);
    ASSERT_EQ(tray->contextMenu.size(), 2);
    tray->contextMenu[0].action();
    ASSERT_NE(settingsWindow(), nullptr);

    model.setPage(SettingsPage::Voice);
    const auto place = runAsync(composition->showSetting(SettingID::QuickPeek));
    EXPECT_EQ(model.page(), SettingsPage::General);
    ASSERT_TRUE(place);
    const QPointF onDesktop = CoordinateMapper::desktopFromGlobal(place->first, DesktopScreens::primaryFrame());
    EXPECT_TRUE(QRectF(settingsWindow()->geometry()).contains(onDesktop)) << onDesktop.x() << ", " << onDesktop.y();
    EXPECT_EQ(place->second, DisplayIdentifier::fromName(settingsWindow()->screen()->name()));
    settingsWindow()->close();
    runAsync(composition->showSetting(SettingID::Microphone));
    EXPECT_NE(settingsWindow(), nullptr) << "a closed window opens again for the setting";
    EXPECT_EQ(model.page(), SettingsPage::Microphone);

    CustomConnectorHub& hub = composition->connectorHub();
    model.openAddCustomConnector();
    model.customCard()->setName(QStringLiteral("Team Notes"));
    model.customCard()->setUrl(QStringLiteral("https://127.0.0.1:1/mcp"));
    model.submitCustomCard();
    ASSERT_TRUE(runUntil([&hub] { return hub.connectors().size() == 1; }));
    EXPECT_EQ(model.customConnectors(), hub.connectors());
    const QString id = hub.connectors().front().id.toString(QUuid::WithoutBraces);
    model.editCustomConnector(id);
    model.customCard()->setName(QStringLiteral("Notes"));
    model.submitCustomCard();
    ASSERT_TRUE(runUntil([&hub] { return hub.connectors().front().name == u"Notes"; }));
    model.editCustomConnector(id);
    model.removeEditedCustomConnector();
    ASSERT_TRUE(runUntil([&hub] { return hub.connectors().isEmpty(); }));
    EXPECT_TRUE(model.customConnectors().isEmpty());

    QTemporaryDir vault;
    model.pressIntegration(QStringLiteral("obsidian"));
    ASSERT_TRUE(runUntil([&model] { return model.obsidianCard()->state().has_value(); }));
    model.selectObsidianVault(vault.path());
    model.saveObsidianCard();
    ASSERT_TRUE(runUntil([&hub] { return hub.obsidianPath().has_value(); }));
    EXPECT_EQ(*hub.obsidianPath(), vault.path());
    EXPECT_TRUE(model.usesObsidianVault());
    model.stopUsingObsidianVault();
    ASSERT_TRUE(runUntil([&hub] { return !hub.obsidianPath(); }));
}

TEST_F(CompositionTest, TheNotchTextBoxStartsATypedTurnThatLandsInTheChats)
{
    tokens.save(QStringLiteral("T"));
    settings.setSpeechMuted(true);
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Typed and answered."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    start();
    NotchState& notch = composition->notch();
    composition->notchWindows().openTextBox();
    ASSERT_TRUE(notch.textBox().isOpen());
    notch.setTextDraft(QStringLiteral("  What is on today? \u05E9\u05DC\u05D5\u05DD \U0001F44B \n"));
    notch.submitTextBox();
    EXPECT_TRUE(notch.textDraft().isEmpty());
    EXPECT_TRUE(notch.textBox().isClosing());

    ASSERT_TRUE(chatsSaved("Typed and answered."))
        << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(sent("/v1/chat").body.contains(
        QStringLiteral("What is on today? \u05E9\u05DC\u05D5\u05DD \U0001F44B").toUtf8()));
}

// With the speaker muted a reply is not spoken: while home is closed the
// muted notice says so and the reply waits on the clipboard, and the
// notice's button unmutes the speaker; with home open neither happens.
TEST_F(CompositionTest, AReplyToAMutedSpeakerShowsTheMutedNoticeWhoseButtonUnmutes)
{
    startSoundServer();
    if (IsSkipped())
        return;
    const QString sink = PulseAudioServer::sinkName();
    sound->pactl({ QStringLiteral("set-default-sink"), sink });
    sound->pactl({ QStringLiteral("set-sink-mute"), sink, QStringLiteral("1") });
    tokens.save(QStringLiteral("T"));
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Nobody heard this."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    start();
    NotchState& notch = composition->notch();
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(QStringLiteral("before"));

    composition->coordinator()->submitText(QStringLiteral("Say something"), {});
    ASSERT_TRUE(runUntil([&notch] { return notch.notice() == NotchNotice::muted(); }, std::chrono::seconds(15)))
        << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(clipboard.text(), QStringLiteral("Nobody heard this."));
    notch.noticeAction();
    EXPECT_TRUE(runUntil([&] {
        return sound->pactl({ QStringLiteral("get-sink-mute"), sink }).contains("no");
    }));

    sound->pactl({ QStringLiteral("set-sink-mute"), sink, QStringLiteral("1") });
    ASSERT_TRUE(runUntil([&notch] { return !notch.isNoticeShown(); }));
    tray->click();
    ASSERT_TRUE(notch.isExpanded());
    clipboard.setText(QStringLiteral("before"));
    composition->coordinator()->submitText(QStringLiteral("Say it again"), {});
    const auto replies = [this] {
        int count = 0;
        for (const Chat& chat : composition->chatStore().chats()) {
            for (const ConversationMessage& message : chat.messages)
                count += message.text == u"Nobody heard this." && !message.isNote;
        }
        return count;
    };
    ASSERT_TRUE(runUntil([&] { return replies() == 2; }, std::chrono::seconds(15)));
    QTest::qWait(300);
    EXPECT_FALSE(notch.notice());
    EXPECT_EQ(clipboard.text(), QStringLiteral("before"));
}

// Both microphones share one failover, and the notch tells of each of its
// moves while a press listens: the switch to the spare, then none left.
TEST_F(CompositionTest, AFailingMicrophoneShowsTheNoticeOfTheSwitchAndThenOfNoneLeft)
{
    startSoundServer();
    if (IsSkipped())
        return;
    const QStringList card { QStringLiteral("device.class=sound") };
    const int chosen = sound->addListeningSource(QStringLiteral("chosen"), QStringLiteral("Chosen"), card);
    const int spare = sound->addListeningSource(QStringLiteral("spare"), QStringLiteral("Spare"), card);
    settings.setMicrophoneDeviceUID(QStringLiteral("chosen"));
    tokens.save(QStringLiteral("T"));
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    // The speech-to-text session never opens, so the press keeps listening.
    server->answer("POST", QStringLiteral("/v1/stt/token"), FakeAnswer { .silent = true });
    start();
    NotchState& notch = composition->notch();
    composition->coordinator()->handleHotkey(HotkeyEvent::Pressed);
    ASSERT_TRUE(runUntil([this] { return requested().contains(QStringLiteral("POST /v1/stt/token")); }))
        << log.lines().join(u'\n').toStdString();

    sound->unloadModule(chosen);
    EXPECT_TRUE(runUntil([&notch] { return notch.notice() == NotchNotice::micSwitched(QStringLiteral("Chosen"), QStringLiteral("Spare")); },
        std::chrono::seconds(8)))
        << log.lines().join(u'\n').toStdString();
    sound->unloadModule(spare);
    EXPECT_TRUE(runUntil([&notch] { return notch.notice() == NotchNotice::noMicrophone(QStringLiteral("Spare")); },
        std::chrono::seconds(8)))
        << log.lines().join(u'\n').toStdString();
    composition->coordinator()->handleHotkey(HotkeyEvent::Released);
}

// Deleting the account erases this machine's agent data only when the
// server deleted it: a refused session ends the session and keeps every
// file, a server failure keeps everything, the session included.
TEST_F(CompositionTest, DeletingTheAccountErasesTheAgentsDataOnlyAfterTheServerDeletedIt)
{
    ScopedEnvironment environment;
    QTemporaryDir trash;
    environment.set("XDG_DATA_HOME", trash.path().toUtf8());
    const struct {
        const char* name;
        int status;
        bool erased;
        bool signedIn;
        const char* told;
    } cases[] = {
        { "deleted", 204, true, false, nullptr },
        { "session refused", 401, false, false,
            "Account not deleted: Couldn't delete your account. Your session ended before Velkin's server could "
            "delete it, so your account wasn't deleted. Sign in and try again." },
        { "server failure", 500, false, true,
            "Account not deleted: Couldn't delete your account. Velkin's server didn't answer. Try again in a "
            "moment." },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        tokens.save(QStringLiteral("T"));
        server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
        server->answer("DELETE", QStringLiteral("/v1/me"), FakeAnswer::empty(test.status));
        start();
        const QString folder = data.filePath(QStringLiteral("projects/agents/Helper"));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("codex"))));
        composition->chatStore().createWozzle(WozzleProfile { .name = QStringLiteral("Helper"),
                                                  .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal),
                                                  .folderPath = folder },
            false);
        const qsizetype since = log.lines().size();

        runAsync(composition->deleteAccount());

        EXPECT_EQ(composition->chatStore().chats().isEmpty(), test.erased);
        EXPECT_EQ(QFileInfo::exists(folder), !test.erased);
        EXPECT_EQ(QFileInfo::exists(data.filePath(QStringLiteral("codex"))), !test.erased);
        ASSERT_TRUE(runUntil([&] { return tokens.token().has_value() == test.signedIn; }, std::chrono::seconds(5)));
        if (test.told) {
            EXPECT_TRUE(logged(QString::fromUtf8(test.told), since)) << log.lines().join(u'\n').toStdString();
        }
        composition.reset();
        QDir(folder).removeRecursively();
    }
}

// The Agents page's "Suggest agent tasks" switch: while it is off, the day's
// suggestions are not asked for, whatever ticks the morning cycle; switched
// on, they are asked for at once and land in the suggestions file, and the
// sidebar's row follows the switch.
TEST_F(CompositionTest, TheSuggestTasksSwitchHoldsBackTheDailySuggestionsUntilItIsOnAgain)
{
    // Past six in the morning, when the day's batch is due.
    ScopedEnvironment zone;
    zone.set("TZ", zoneWhereItIsNineNow().toUtf8());
    settings.setAgentSuggestTasks(false);
    tokens.save(QStringLiteral("T"));
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, account));
    server->answer("POST", QStringLiteral("/v1/suggestions"),
        FakeAnswer::json(200,
            R"({"suggestions":[{"wozzle":"Scout","title":"List the best-paid skills",)"
            R"("body":"A few skills pay most.","task":"List the three best-paid skills."}]})"));
    start();
    composition->chatStore().createWozzle(
        WozzleProfile { .name = QStringLiteral("Scout"), .job = QStringLiteral("Finds the skills that pay."),
            .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) },
        false);
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));
    SettingsModel& model = composition->settingsModel();
    // The effect runs on every write, so this ticks the cycle once more.
    model.setAgentSuggestTasks(false);
    const auto asked = [this] { return requested().contains(QStringLiteral("POST /v1/suggestions")); };
    EXPECT_FALSE(happensWithin(asked, std::chrono::seconds(1))) << requested().join(u' ').toStdString();

    model.setAgentSuggestTasks(true);
    ASSERT_TRUE(runUntil(asked)) << log.lines().join(u'\n').toStdString();
    const auto saved = [this] {
        QFile file(data.filePath(QStringLiteral("suggestions.json")));
        return file.open(QIODevice::ReadOnly) && file.readAll().contains("List the best-paid skills");
    };
    ASSERT_TRUE(runUntil(saved)) << log.lines().join(u'\n').toStdString();
    EXPECT_TRUE(sent("/v1/suggestions").body.contains("Scout"));
    EXPECT_TRUE(composition->notch().showsSuggestionsRow());
    model.setAgentSuggestTasks(false);
    EXPECT_FALSE(composition->notch().showsSuggestionsRow());
}

} // namespace
} // namespace velkin
