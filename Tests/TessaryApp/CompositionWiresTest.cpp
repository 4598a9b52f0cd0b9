// The wires between modules that only the composition root lays: each test
// drives one module of the real composition and checks what another one did.

#include "CompositionFixture.h"

#include "Agents/WozzleRunner.h"
#include "Core/HomeLayout/HomeTourScript.h"
#include "Core/Notch/SourceAppLook.h"
#include "Core/Presence/WozzleDock.h"
#include "Core/Tour/TourCopy.h"
#include "Core/Tour/TourLayout.h"
#include "Core/Tour/TourStep.h"
#include "Home/Dock/WozzleDockState.h"
#include "Home/Notch/QuickPeekPresenter.h"
#include "Home/Suggestions/SuggestionsRowPresenter.h"
#include "Onboarding/Intro/IntroWindowController.h"
#include "Session/SessionState.h"
#include "SettingsPages/SettingsModel.h"
#include "TestSupport/GlobalShortcutsPortalStandIn.h"
#include "TestSupport/SessionBus.h"

#include <QFile>
#include <QLineF>
#include <QScreen>
#include <QTemporaryDir>

#include <cmath>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The item and every item under it, as drawn.
QList<QQuickItem*> allItems(QQuickItem* root)
{
    QList<QQuickItem*> items { root };
    for (qsizetype index = 0; index < items.size(); ++index)
        items.append(items.at(index)->childItems());
    return items;
}

// A turn typed while the welcome tour runs is the tour's own turn, and the
// companion, which the tour shows, stays shown after it even with the dock
// setting on.
TEST_F(CompositionTest, ATurnDuringTheWelcomeTourIsAnOnboardingTurnAndKeepsTheCompanionShown)
{
    signInBeforeStart();
    settings.setHasCompletedTour(false);
    settings.setSpeechMuted(true);
    settings.setDockCursor(true);
    server->answer("POST", QStringLiteral("/v1/chat"), modelReply(QStringLiteral("Welcome aboard.")));
    start();
    ASSERT_TRUE(runUntil([this] { return composition->tour().phase() == TourFlow::Phase::Panel; }, 20s));
    composition->overlay().setVisible(true);

    composition->coordinator()->submitText(QStringLiteral("Who are you?"));
    ASSERT_TRUE(chatsSaved("Welcome aboard.")) << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(sent("/v1/chat").header("X-Tessary-Purpose"), "onboarding");
    ASSERT_TRUE(runUntil([this] { return composition->coordinator()->state().isIdle(); }));
    QTest::qWait(1500);
    EXPECT_TRUE(composition->overlay().state().isVisible());
}

// The talk key is refused while the intro's card is up, bringing the card
// forward, and while the home tour runs, with the tour's caption.
TEST_F(CompositionTest, TheTalkKeyIsRefusedDuringTheIntroAndTheHomeTour)
{
    start();
    QQuickWindow* card = nullptr;
    ASSERT_TRUE(runUntil([&] {
        card = composition->introWindows().window();
        return composition->intro().isRunning() && card;
    }));
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    ASSERT_TRUE(runUntil([&other] { return QGuiApplication::focusWindow() == &other; }));

    composition->coordinator()->handleHotkey(HotkeyEvent::Pressed);
    EXPECT_TRUE(composition->coordinator()->state().isIdle());
    composition->coordinator()->handleHotkey(HotkeyEvent::Released);
    EXPECT_TRUE(runUntil([card] { return QGuiApplication::focusWindow() == card; }));
    composition.reset();

    signInBeforeStart();
    start();
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Session confirmed")); }));
    composition->notch().setFinishedHomeTour(false);
    composition->homeTour().start();
    ASSERT_TRUE(composition->notch().isHomeTourRunning());
    composition->coordinator()->handleHotkey(HotkeyEvent::Pressed);
    EXPECT_TRUE(composition->coordinator()->state().isIdle());
    EXPECT_EQ(composition->overlay().state().captionText(), HomeTourScript::refusedShortcut());
    composition->coordinator()->handleHotkey(HotkeyEvent::Released);
}

// The welcome tour counts as the first run: home stays shut however it is
// asked for, the status item offers only Quit, the permission set-up does
// not come over it and the day's suggestions wait for its end. The intro
// locks the agent dock like every other flow.
TEST_F(CompositionTest, TheWelcomeTourHoldsHomeThePermissionSetUpAndTheSuggestionsBack)
{
    start();
    ASSERT_TRUE(runUntil([this] { return composition->intro().isRunning(); }));
    ASSERT_TRUE(composition->dockState());
    EXPECT_TRUE(runUntil([this] { return composition->dockState()->isLocked(); }));
    composition.reset();

    ScopedEnvironment zone;
    zone.set("TZ", zoneWhereItIsNineNow().toUtf8());
    signInBeforeStart();
    settings.setHasCompletedTour(false);
    server->answer("POST", QStringLiteral("/v1/suggestions"), FakeAnswer::json(200, R"({"suggestions":[]})"));
    start();
    composition->chatStore().createWozzle(
        WozzleProfile { .name = QStringLiteral("Scout"), .job = QStringLiteral("Finds the skills that pay."),
            .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) },
        false);
    ASSERT_TRUE(runUntil([this] { return composition->tour().phase() == TourFlow::Phase::Panel; }, 20s));
    // The switch's effect ticks the morning cycle.
    composition->settingsModel().setAgentSuggestTasks(true);
    NotchState& notch = composition->notch();

    tray->click();
    EXPECT_EQ(tray->menus, 1);
    composition->openHomeFromDock();
    composition->notchWindows().expand(std::nullopt);
    EXPECT_FALSE(notch.isExpanded());

    permissions.accessibility = false;
    composition->reopenPermissionsIfNeeded();
    EXPECT_FALSE(happensWithin([this] { return composition->isSettingUpPermissions(); }, 1s));
    EXPECT_FALSE(requested().contains(QStringLiteral("POST /v1/suggestions")))
        << requested().join(u' ').toStdString();
}

// The tour's windows speak Qt's desktop points, the overlay the system's
// global points: the companion parks at the card's corner and the card's
// click ring sits where the press was, not mirrored about the screen's
// middle.
TEST_F(CompositionTest, TheTourParksTheCompanionAndRingsTheCardsClicksWhereTheCardIs)
{
    signInBeforeStart();
    start();
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Session confirmed")); }));
    TourFlow& tour = composition->tour();
    tour.start(std::nullopt);
    ASSERT_TRUE(runUntil([&tour] { return tour.phase() == TourFlow::Phase::Panel; }, 20s));
    tour.showMeModel().showMe();
    QQuickWindow* card = nullptr;
    ASSERT_TRUE(runUntil([&] { return (card = composition->tourWindows().cardWindow()) != nullptr; }));
    const QRectF screen = card->screen()->geometry();
    const QPointF park = TourLayout::parkPoint(card->geometry()) - screen.topLeft();
    ASSERT_GT(std::abs(screen.height() - 2 * park.y()), 100) << "the point must not sit on the screen's middle";

    const BuddyState& buddy = composition->overlay().state();
    EXPECT_TRUE(runUntil([&] { return !buddy.isFlying() && QLineF(buddy.position(), park).length() < 1; }))
        << buddy.position().x() << "," << buddy.position().y() << " for " << park.x() << "," << park.y();

    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(12, 40));
    ASSERT_TRUE(buddy.clickRing());
    EXPECT_EQ(buddy.clickRing()->point, QPointF(card->mapToGlobal(QPoint(12, 40))) - screen.topLeft());
}

// The tour's typing step keeps the notch's text box open while the user
// types into it and ends its demo once the box has closed, and the
// interview's field on the live card takes typing.
TEST_F(CompositionTest, TheTourKeepsATextBoxBeingTypedInAndItsInterviewFieldTakesTyping)
{
    signInBeforeStart();
    settings.setSpeechMuted(true);
    start();
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Session confirmed")); }));
    TourFlow& tour = composition->tour();
    tour.start(std::nullopt);
    ASSERT_TRUE(runUntil([&tour] { return tour.phase() == TourFlow::Phase::Panel; }, 20s));
    tour.showMeModel().showMe();
    ASSERT_TRUE(runUntil([&tour] { return tour.phase() == TourFlow::Phase::Card; }));
    TourModel& card = tour.model();
    const auto walkTo = [&card](TourAction::Kind kind, TourStep step) {
        return runUntil([&] {
            if (card.progress().step != step)
                card.handle(TourAction::of(kind));
            return card.progress().step == step;
        });
    };

    ASSERT_TRUE(walkTo(TourAction::Kind::Skip, TourStep::Finale));
    ASSERT_TRUE(walkTo(TourAction::Kind::Back, TourStep::Type));
    // The step's double tap, as the composition hands it on.
    tour.doubleTapped();
    NotchState& notch = composition->notch();
    ASSERT_TRUE(runUntil([&notch] { return notch.textBox().isOpen(); }, 10s));
    notch.setTextDraft(QStringLiteral("What is on my scr"));
    QTest::qWait(4000);
    EXPECT_TRUE(notch.textBox().isOpen()) << "the box closed under the user's typing";
    // Once the box the user left has finished closing, the step's demo ends.
    notch.setTextDraft({});
    notch.closeTextBox();
    EXPECT_TRUE(runUntil([this] { return composition->overlay().state().captionText() == TourCopy::foundIt(); }))
        << composition->overlay().state().captionText().toStdString();
    // The finished demo moves the card on by itself; the walk back starts
    // once it has, so that the two never cross.
    ASSERT_TRUE(runUntil([&card] { return card.progress().step == TourStep::Finale; }));

    for (const TourStep step : { TourStep::Circle, TourStep::Draw, TourStep::Interview })
        ASSERT_TRUE(walkTo(TourAction::Kind::Back, step));
    QQuickWindow* window = composition->tourWindows().cardWindow();
    ASSERT_NE(window, nullptr);
    QQuickItem* field = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (QQuickItem* item : allItems(window->contentItem()))
            if (item->inherits("QQuickTextInput") && item->isVisible())
                field = item;
        return field != nullptr;
    })) << "the interview shows no field to type in";
}

// A routine the user accepted goes with its agent in the list of agents
// that the next turn sends to the model.
TEST_F(CompositionTest, AnAcceptedRoutineGoesWithItsAgentInTheNextTurn)
{
    signInBeforeStart();
    settings.setSpeechMuted(true);
    server->answer("POST", QStringLiteral("/v1/chat"), modelReply(QStringLiteral("Noted.")));
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));
    const QUuid scout = createScoutAndTakeItsRoutine();
    NotchState& notch = composition->notch();
    ASSERT_TRUE(runUntil([&] { return !composition->chatStore().chat(scout)->wozzle->routineSuggestion; }));
    notch.showEmptyState();

    composition->coordinator()->submitText(QStringLiteral("What do my agents do?"));
    ASSERT_TRUE(chatsSaved("Noted.")) << log.lines().join(u'\n').toStdString();
    const QByteArray body = sent("/v1/chat").body;
    EXPECT_TRUE(body.contains("Scout")) << body.toStdString();
    EXPECT_TRUE(body.contains("(routines: ")) << body.toStdString();
}

// An agent whose news the companion tells talks in the dock while its line
// plays: once as its run starts and once as it ends, and is still between.
TEST_F(CompositionTest, AnAgentTalksInTheDockWhileItsNewsIsTold)
{
    installAgentProgram();
    signInBeforeStart();
    settings.setSpeechMuted(true);
    server->answer("POST", QStringLiteral("/v1/agent/tasks"),
        FakeAnswer::json(200, R"({"model":"model-7","region":"eu","limits":{}})"));
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));
    const QUuid scout = composition->chatStore().createWozzle(
        WozzleProfile { .name = QStringLiteral("Scout"), .job = QStringLiteral("Writes reports."),
            .look = WozzleLook(1, WozzleHairStyle::Bob, 2, WozzleCharacter::PuffPal),
            .folderPath = data.filePath(QStringLiteral("scout")) },
        false);
    WozzleDockState* dock = composition->dockState();
    ASSERT_TRUE(dock);
    // Whether Scout's face talks, at each change of what the dock draws.
    QList<bool> talks;
    QObject::connect(dock, &WozzleDockState::changed, dock, [&] {
        const WozzleDock& faces = dock->dock();
        bool talking = false;
        for (const Chat& face : faces.faces())
            talking = talking || (face.id == scout && faces.mood(face, QDateTime::currentDateTimeUtc()) == WozzleMood::Talking);
        if (talks.isEmpty() || talks.last() != talking)
            talks.append(talking);
    });

    composition->wozzleRunner().send(QStringLiteral("complete the report"), {}, {}, scout, WozzleRunOrigin::Voice);
    EXPECT_TRUE(runUntil([&] { return talks.count(true) == 2 && !talks.last(); }, 20s))
        << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(talks, (QList<bool> { false, true, false, true, false }));
}

// The quick peek lists the connected apps the settings know, each with the
// logo the server gave for it, and a source chip draws an app with that logo.
// The first peek after launch asks the server, and shows the apps once the
// answer comes, with nothing else asking before it.
TEST_F(CompositionTest, TheQuickPeekListsTheConnectedAppsAndTheirLogos)
{
    signInBeforeStart();
    server->answer("GET", QStringLiteral("/v1/integrations"),
        FakeAnswer::json(200,
            R"({"setUp":true,"apps":[{"slug":"gmail","status":"ready"},{"slug":"slack","status":"reconnect"}],)"
            R"("logos":{"gmail":"https://example.com/gmail.png"}})"));
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));
    const NotchCallbacks& callbacks = composition->notch().callbacks();
    ASSERT_TRUE(callbacks.peekApps && callbacks.sourceAppLook);

    // The peek the notch's window draws.
    composition->notch().showPeek(DisplayIdentifier::fromName(QGuiApplication::primaryScreen()->name()));
    QuickPeekPresenter* peek = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(window))
                for (QQuickItem* item : allItems(quick->contentItem()))
                    if (auto* found = item->findChild<QuickPeekPresenter*>(QString(), Qt::FindDirectChildrenOnly))
                        peek = found;
        return peek && peek->apps()->rowCount() == 1;
    })) << "the notch shows no quick peek with the connected app";
    const QHash<int, QByteArray> roles = peek->apps()->roleNames();
    const QModelIndex first = peek->apps()->index(0, 0);
    EXPECT_EQ(first.data(roles.key("name")).toString(), u"gmail");
    EXPECT_EQ(first.data(roles.key("logo")).toUrl(), QUrl(QStringLiteral("https://example.com/gmail.png")));

    const SourceAppLook gmail = callbacks.sourceAppLook(QStringLiteral("gmail"));
    EXPECT_EQ(gmail.logo, QUrl(QStringLiteral("https://example.com/gmail.png")));
    EXPECT_EQ(callbacks.sourceAppLook(QStringLiteral("notion")), SourceAppLook::make(std::nullopt, std::nullopt));
}

// Opening home asks for the day's suggestions when they are due, and the
// sidebar shows them in its suggestions row: the count of waiting ideas and
// the first one.
TEST_F(CompositionTest, OpeningHomeAsksForTheDaysSuggestionsAndTheSidebarRowShowsThem)
{
    ScopedEnvironment zone;
    zone.set("TZ", zoneWhereItIsNineNow().toUtf8());
    signInBeforeStart();
    server->answer("POST", QStringLiteral("/v1/suggestions"),
        FakeAnswer::json(200,
            R"({"suggestions":[{"wozzle":"Scout","title":"List the best-paid skills",)"
            R"("body":"A few skills pay most.","task":"List the three best-paid skills."}]})"));
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));
    // The agent comes after the morning tick of the confirmed session, which
    // found none to ask for, and the next tick is 30 s away.
    composition->chatStore().createWozzle(
        WozzleProfile { .name = QStringLiteral("Scout"), .job = QStringLiteral("Finds the skills that pay."),
            .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) },
        false);
    const auto asked = [this] { return requested().contains(QStringLiteral("POST /v1/suggestions")); };
    ASSERT_FALSE(happensWithin(asked, 1s)) << "nothing but home's opening may ask";

    composition->notchWindows().expand(std::nullopt);
    ASSERT_TRUE(runUntil(asked)) << log.lines().join(u'\n').toStdString();
    SuggestionsRowPresenter* row = nullptr;
    ASSERT_TRUE(runUntil([&] {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (auto* quick = qobject_cast<QQuickWindow*>(window))
                for (QQuickItem* item : allItems(quick->contentItem()))
                    if (auto* found = item->findChild<SuggestionsRowPresenter*>(QString(), Qt::FindDirectChildrenOnly))
                        row = found;
        return row && row->preview() == u"List the best-paid skills";
    })) << "the sidebar shows no suggestions row with the batch";
    EXPECT_FALSE(row->count().isEmpty());
}

// Settings that others write past the settings model (a word learned from
// a dictation's correction, the intro's colour) show in the model, and its
// next edit keeps them.
TEST_F(CompositionTest, TheSettingsModelShowsWhatOthersWroteAndItsNextEditKeepsIt)
{
    settings.setCustomWords({ QStringLiteral("Kubernetes") });
    signInBeforeStart();
    start();
    SettingsModel& model = composition->settingsModel();
    ASSERT_EQ(model.customWords(), QStringList { QStringLiteral("Kubernetes") });

    settings.setCustomWords({ QStringLiteral("Kubernetes"), QStringLiteral("Velkin") });
    settings.setBuddyColorHex(QStringLiteral("#27C281"));
    EXPECT_EQ(model.buddyColorHex(), u"#27C281");
    model.removeWord(QStringLiteral("Kubernetes"));
    EXPECT_EQ(settings.customWords(), QStringList { QStringLiteral("Velkin") });
}

// A deleted account leaves no routine and no suggestion on this machine:
// the next account's first request for suggestions sends none of its
// history.
TEST_F(CompositionTest, DeletingTheAccountErasesItsRoutinesAndSuggestions)
{
    ScopedEnvironment environment;
    QTemporaryDir trash;
    environment.set("XDG_DATA_HOME", trash.path().toUtf8());
    environment.set("TZ", zoneWhereItIsNineNow().toUtf8());
    signInBeforeStart();
    server->answer("DELETE", QStringLiteral("/v1/me"), FakeAnswer::empty(204));
    server->answer("POST", QStringLiteral("/v1/suggestions"),
        FakeAnswer::json(200,
            R"({"suggestions":[{"wozzle":"Scout","title":"List the best-paid skills",)"
            R"("body":"A few skills pay most.","task":"List the three best-paid skills."}]})"));
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));
    createScoutAndTakeItsRoutine(data.filePath(QStringLiteral("projects/agents/Scout")));
    composition->settingsModel().setAgentSuggestTasks(true);
    const auto holds = [this](const char* file, const QByteArray& text) {
        QFile stored(data.filePath(QString::fromLatin1(file)));
        return stored.open(QIODevice::ReadOnly) && stored.readAll().contains(text);
    };
    ASSERT_TRUE(runUntil([&] { return holds("routines.json", "Morning skills"); }));
    ASSERT_TRUE(runUntil([&] { return holds("suggestions.json", "List the best-paid skills"); }))
        << log.lines().join(u'\n').toStdString();

    runAsync(composition->deleteAccount());

    EXPECT_TRUE(runUntil([&] { return !holds("suggestions.json", "List the best-paid skills"); }));
    EXPECT_TRUE(runUntil([&] { return !holds("routines.json", "Morning skills"); }));
}

// A session that ends while an integration's connect page waits ends that
// connect as not connected, at once.
TEST_F(CompositionTest, TheSessionsEndCancelsAnIntegrationsConnectPage)
{
    signInBeforeStart();
    server->answer("POST", QStringLiteral("/v1/integrations/gmail/connect"),
        FakeAnswer::json(200, R"({"url":"https://connect.example/gmail?session=1"})"));
    start();
    ASSERT_TRUE(runUntil([&] { return logged(QStringLiteral("Session confirmed")); }));
    auto connecting = composition->connectIntegration(QStringLiteral("gmail"), std::nullopt, std::nullopt);
    ASSERT_TRUE(runUntil([this] { return !browser.pages.isEmpty(); }));

    composition->sessionEnded();
    EXPECT_EQ(runAsync(std::move(connecting), 5s),
        IntegrationConnectOutcome { IntegrationConnectOutcome::NotConnected {} });
}

// Dialogs that remember the notes shown and answer every question "cancel".
class NoteDialogs final : public AppDialogs {
public:
    void showAccountMenu(AccountMenu) override { }
    QCoro::Task<bool> confirmAccountDeletion() override { co_return false; }
    void showDeletionFailure(QString) override { }
    void showInformation(QString title, QString text) override { notes.append(title + QStringLiteral(": ") + text); }
    QCoro::Task<std::optional<QString>> askAccountName(AccountNameAsk) override { co_return std::nullopt; }
    QCoro::Task<std::optional<QString>> chooseFolder(QString) override { co_return std::nullopt; }
    QCoro::Task<bool> offerFolder(QString, QString) override { co_return false; }

    QStringList notes;
};

// The Agents page's "Files & Folders" row tells what this desktop offers
// in place of privacy settings for files and folders.
TEST_F(CompositionTest, TheFilesAndFoldersRowTellsWhatThisDesktopOffers)
{
    const auto shown = std::make_shared<NoteDialogs>();
    dialogs = shown;
    start();
    composition->settingsModel().openFilesAndFoldersPane();
    ASSERT_EQ(shown->notes.size(), 1);
    EXPECT_TRUE(shown->notes.first().startsWith(u"Files & Folders: Linux has no privacy settings"))
        << shown->notes.first().toStdString();
}

// The Shortcuts page's detail lines, row by row.
QStringList shortcutDetails(SettingsModel& settings)
{
    QAbstractItemModel* rows = settings.shortcuts();
    const int detail = rows->roleNames().key("detail");
    QStringList details;
    for (int row = 0; row < rows->rowCount(); ++row)
        details.append(rows->index(row, 0).data(detail).toString());
    return details;
}

// Under Wayland the shortcuts are bound at the desktop's portal where it
// offers global shortcuts: its talk shortcut talks, its Home shortcut opens
// home, and the Shortcuts page says the keys the desktop gave each. Where
// it offers none, the page says beside each that it works only while an
// X11 window has the keyboard, and the notch tells the user so. (The portal is a stand-in that speaks its
// documented interface.)
TEST_F(CompositionTest, UnderWaylandTheDesktopsPortalShortcutsTalkAndOpenHomeAndThePageSaysHowKeysReachVelkin)
{
    SessionBus bus;
    ScopedEnvironment wayland;
    wayland.set("DBUS_SESSION_BUS_ADDRESS", bus.address());
    wayland.set("WAYLAND_DISPLAY", "velkin-test-wayland");
    auto portal = std::make_unique<GlobalShortcutsPortalStandIn>(
        QDBusConnection::connectToBus(QString::fromUtf8(bus.address()), QStringLiteral("portal")),
        GlobalShortcutsPortalStandIn::Offer::Granting);
    portal->setTrigger(QStringLiteral("pushToTalk"), QStringLiteral("Meta+Space"));
    signInBeforeStart();
    start();
    ASSERT_TRUE(runUntil([&] { return portal->bound().size() == 5; }));
    EXPECT_EQ(portal->bound().first(), qMakePair(QStringLiteral("pushToTalk"), QStringLiteral("Push to talk")));
    EXPECT_EQ(portal->bound().last(), qMakePair(QStringLiteral("openHome"), QStringLiteral("Open Home")));
    ASSERT_TRUE(runUntil([&] { return shortcutDetails(composition->settingsModel()).first().endsWith(u"Your desktop's shortcut: Meta+Space."); }))
        << shortcutDetails(composition->settingsModel()).join(u'\n').toStdString();
    EXPECT_TRUE(shortcutDetails(composition->settingsModel()).last().endsWith(u"Choose its keys in your desktop's shortcut settings."));
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Session confirmed")); }));

    portal->press(QStringLiteral("openHome"));
    portal->release(QStringLiteral("openHome"));
    EXPECT_TRUE(runUntil([this] { return composition->notch().isExpanded(); }));
    portal->press(QStringLiteral("openHome"));
    portal->release(QStringLiteral("openHome"));
    EXPECT_TRUE(runUntil([this] { return !composition->notch().isExpanded(); }));

    // The voice turn starts listening: with no sound server here, it says so.
    const qsizetype before = log.lines().size();
    portal->press(QStringLiteral("pushToTalk"));
    EXPECT_TRUE(runUntil([&] { return logged(QStringLiteral("Microphone failed: No input device"), before); }))
        << log.lines().mid(before).join(u'\n').toStdString();
    portal->release(QStringLiteral("pushToTalk"));
    composition.reset();
    portal.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));

    portal = std::make_unique<GlobalShortcutsPortalStandIn>(
        QDBusConnection::connectToBus(QString::fromUtf8(bus.address()), QStringLiteral("portal")),
        GlobalShortcutsPortalStandIn::Offer::Absent);
    start();
    EXPECT_TRUE(runUntil([&] {
        const QStringList details = shortcutDetails(composition->settingsModel());
        return std::all_of(details.begin(), details.end(), [](const QString& line) {
            return line.endsWith(u"On this Wayland desktop, these keys reach Velkin only while an X11 window has the keyboard.");
        });
    })) << shortcutDetails(composition->settingsModel()).join(u'\n').toStdString();
    // And the user is told once, in the notch.
    EXPECT_TRUE(runUntil([this] { return composition->notch().notice() == NotchNotice::keysInX11WindowsOnly(); }));
    composition.reset();
    portal.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
}

} // namespace
} // namespace velkin
