#include "VelkinProgramTest.h"

#include "Core/Account/AccountDeletionCopy.h"
#include "Core/Input/ShortcutRecorder.h"
#include "Core/Settings/SettingsInk.h"
#include "TestSupport/TestPeers.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// Places in the settings window, in its own points, as the pages draw them at
// the window's opening size: the sidebar's rows stand at fixed heights, and a
// page's column, 620 wide, is centred right of the 230-point sidebar with
// its top at the window's.
namespace SettingsPlaces {

constexpr int sidebarWidth = 230;
constexpr int columnWidth = 620;
constexpr int navX = 114;
constexpr int generalRow = 174;
constexpr int voiceRow = 246;
constexpr int microphoneRow = 287;
constexpr int shortcutsRow = 369;
constexpr int cursorRow = 410;
constexpr int integrationsRow = 525;

// From the page column's left edge.
constexpr QPoint fastestSpeed { 284, 204 };
constexpr QPoint echoVoice { 183, 472 };
constexpr QPoint greenSwatch { 457, 238 };
constexpr QPoint changeTalkKeys { 569, 204 };
constexpr QPoint micTestButton { 89, 322 };
constexpr QPoint firstMeterBar { 182, 323 };
constexpr QPoint addConnector { 522, 172 };
constexpr QPoint firstCustomDot { 413, 256 };
constexpr QPoint replayTour { 140, 500 };

// From the card's centre, which is the page's; the command field and Add as
// they stand once the card asks for a command.
constexpr QPoint cardName { 0, -95 };
constexpr QPoint cardCommandKind { -23, -54 };
constexpr QPoint cardCommand { 0, 2 };
constexpr QPoint cardAdd { 149, 144 };

} // namespace SettingsPlaces

// A colour of the settings' palette, "#RRGGBB", as the screen reader gives it.
// The settings window of the running program, driven as a user drives it:
// opened from the tray item's menu, its pages clicked, its fields typed into
// and its shortcut recorded through xdotool, on a desktop with a tray, a
// microphone and a speaker.
class VelkinSettingsTest : public VelkinNotchTest {
protected:
    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        // A server whose connected apps are set up, with none connected: the
        // Integrations page then shows no caption above its rows.
        server->answer("GET", QStringLiteral("/v1/integrations"), FakeAnswer::json(200, R"({"setUp": true, "apps": []})"));
        if (const auto error = startTray(QStringLiteral("top")))
            GTEST_SKIP() << error->toStdString();
        ASSERT_TRUE(trayIsUp()) << tray->errorOutput().toStdString();
    }

    // Starts the program, signs in and opens the settings from the tray
    // item's menu, whose first item they are; returns once the window stands
    // at its place with the General page's row selected. The tray shows the
    // item and the menu a moment after they are asked for, later under load:
    // the menu is asked for again until the window shows.
    std::unique_ptr<Velkin> startWithSettings()
    {
        auto velkin = launch();
        signIn(*velkin);
        EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Status item installed")));
        const XScreenReader screen(*display);
        const auto shown = [&] {
            const QRect window = settingsFrame();
            return !window.isEmpty()
                && screen.pixel(window.topLeft() + QPoint(20, SettingsPlaces::generalRow)) == rgbOf(SettingsInk::selectedRow);
        };
        for (int attempt = 0; attempt < 4 && !shown(); ++attempt) {
            QTest::qWait(1000);
            pointAt(QPoint(12, 16));
            display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("3") });
            QTest::qWait(1000);
            display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Return") });
            runUntil(shown, 8s);
        }
        EXPECT_TRUE(shown()) << velkin->log().join(u'\n').toStdString();
        return velkin;
    }

    QRect settingsFrame() const { return XWindows::shownFrames(*display, QStringLiteral("Settings")).value(0); }

    void click(QPoint point) const
    {
        pointAt(point);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    }

    // Clicks, and waits until the pixel at `watched` has the colour of what
    // the click shows and the window has drawn the rest.
    void clickUntilShown(QPoint point, QPoint watched, QStringView colour) const
    {
        const XScreenReader screen(*display);
        const quint32 shown = rgbOf(colour);
        click(point);
        EXPECT_TRUE(runUntil([&] { return screen.pixel(watched) == shown; }, 10s))
            << QString::number(screen.pixel(watched), 16).toStdString();
        QTest::qWait(TestTime::milliseconds(300ms));
    }

    // Shows the page of the sidebar row at that height: its row is selected.
    void showPage(int row) const
    {
        const QPoint rowStart = settingsFrame().topLeft() + QPoint(20, row);
        clickUntilShown(rowStart + QPoint(SettingsPlaces::navX - 20, 0), rowStart, SettingsInk::selectedRow);
    }

    // A point of the shown page, from its column's left edge and the page's top.
    QPoint onPage(QPoint point) const
    {
        const QRect window = settingsFrame();
        const int column = SettingsPlaces::sidebarWidth
            + (window.width() - SettingsPlaces::sidebarWidth - SettingsPlaces::columnWidth) / 2;
        return window.topLeft() + QPoint(column, 0) + point;
    }

    // A point of an open card, from its centre.
    QPoint onCard(QPoint point) const
    {
        const QRect window = settingsFrame();
        return QPoint(window.left() + SettingsPlaces::sidebarWidth + (window.width() - SettingsPlaces::sidebarWidth) / 2,
                   window.center().y())
            + point;
    }

    void type(const QString& text) const
    {
        display->run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text });
    }

    // Adds a local command connector through the Integrations page's card,
    // typed and clicked as a user does, and waits until it is stored as typed.
    void addCommandConnector(Velkin& velkin, const QString& name, const QString& command)
    {
        showPage(SettingsPlaces::integrationsRow);
        // The card is open once its name field shows.
        clickUntilShown(onPage(SettingsPlaces::addConnector), onCard(SettingsPlaces::cardName), SettingsInk::field);
        click(onCard(SettingsPlaces::cardName));
        type(name);
        click(onCard(SettingsPlaces::cardCommandKind));
        QTest::qWait(TestTime::milliseconds(1s));
        click(onCard(SettingsPlaces::cardCommand));
        type(command);
        click(onCard(SettingsPlaces::cardAdd));

        const auto stored = [this] { return readFile(QStringLiteral("data/Velkin/connectors.json")); };
        ASSERT_TRUE(runUntil([&] { return stored().contains(name.toUtf8()); }, 20s)) << velkin.log().join(u'\n').toStdString();
        EXPECT_TRUE(stored().contains(command.toUtf8())) << stored().toStdString();
    }

    // Whether the first custom connector's row shows its green dot. The dot
    // is a few pixels wide and stands left of the status line, further left
    // the longer the line ("Connected, 13 tools"): its colour shows
    // somewhere in a band of the row left of where it stands for 7 tools.
    bool showsReadyDot() const
    {
        const XScreenReader screen(*display);
        const quint32 readyDot = rgbOf(SettingsInk::readyDot);
        const QPoint dot = onPage(SettingsPlaces::firstCustomDot);
        for (int y = -3; y <= 3; ++y) {
            for (int x = -60; x <= 3; ++x) {
                if (screen.pixel(dot + QPoint(x, y)) == readyDot)
                    return true;
            }
        }
        return false;
    }

    QList<ReceivedRequest> requested(const QString& path) const
    {
        QList<ReceivedRequest> found;
        for (const ReceivedRequest& request : server->requests()) {
            if (request.path == path)
                found.append(request);
        }
        return found;
    }
};

// The voice, the speech speed, the companion's colour and the talk shortcut
// changed on their pages are stored at once and act without a restart: the
// chosen voice speaks its sample and the next reply, the companion beside
// the pointer turns green, and the recorded chord starts a voice turn where
// the old one no longer does.
TEST_F(VelkinSettingsTest, ChangesOnThePagesAreStoredAndActWithoutARestart)
{
    // The speech-to-text session never opens: a voice turn ends on its own
    // time-out once the key is let go.
    server->answer("POST", QStringLiteral("/v1/stt/token"), FakeAnswer { .silent = true });
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Heard you loud and clear."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    auto velkin = startWithSettings();
    ASSERT_FALSE(HasFailure());
    const auto spokenIn = [this](const QString& voice, const QString& words) {
        const QList<ReceivedRequest> speech = requested(QStringLiteral("/v1/voice/speech"));
        return std::any_of(speech.begin(), speech.end(), [&](const ReceivedRequest& request) {
            const QJsonObject body = QJsonDocument::fromJson(request.body).object();
            return body.value(u"voice").toString() == voice && body.value(u"text").toString().contains(words);
        });
    };

    showPage(SettingsPlaces::voiceRow);
    click(onPage(SettingsPlaces::fastestSpeed));
    click(onPage(SettingsPlaces::echoVoice));
    EXPECT_TRUE(runUntil([&] { return spokenIn(QStringLiteral("echo"), QString()); }, 10s))
        << "the chosen voice plays its sample";
    showPage(SettingsPlaces::cursorRow);
    click(onPage(SettingsPlaces::greenSwatch));
    showPage(SettingsPlaces::shortcutsRow);
    click(onPage(SettingsPlaces::changeTalkKeys));
    // The chord is held again while the recording has not heard it: a hold
    // that comes before the recording starts is no shortcut of the program's.
    const auto recorded = [this] {
        return preference(QStringLiteral("shortcut.pushToTalk")) == QStringLiteral(R"({"hold":["control","shift"]})");
    };
    for (int attempt = 0; attempt < 3 && !recorded(); ++attempt) {
        QTest::qWait(500);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("Shift_L") });
        QTest::qWait(300);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Shift_L"), QStringLiteral("Control_L") });
        runUntil(recorded, 3s);
    }
    EXPECT_TRUE(recorded()) << readFile(QStringLiteral("config/Velkin/preferences.json")).toStdString();
    EXPECT_EQ(preference(QStringLiteral("voice")), QStringLiteral("echo"));
    EXPECT_EQ(preference(QStringLiteral("speechRate")), 1.5);
    EXPECT_EQ(preference(QStringLiteral("buddyColorHex")), QStringLiteral("#27C281"));

    // Ctrl+W closes the window; the companion beside the pointer is green.
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+w") });
    ASSERT_TRUE(runUntil([this] { return settingsFrame().isEmpty(); }, 5s));
    const QPoint pointer(400, 600);
    pointAt(pointer);
    const XScreenReader screen(*display);
    const auto companion = [&] {
        Glow brightest;
        for (int y = 10; y <= 40; y += 2) {
            for (int x = 20; x <= 50; x += 2) {
                const Glow colour = Glow::of(screen.pixel(pointer + QPoint(x, y)));
                if (colour.value() > brightest.value())
                    brightest = colour;
            }
        }
        return brightest;
    };
    EXPECT_TRUE(runUntil([&] {
        const Glow glow = companion();
        return glow.green > glow.blue && glow.green > glow.red;
    }, 10s)) << companion().name();

    // A typed turn's reply is spoken in the chosen voice.
    ASSERT_TRUE(openTextBox(*velkin)) << "the text box has the keyboard";
    type(QStringLiteral("Can you hear me?"));
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    EXPECT_TRUE(runUntil([&] { return spokenIn(QStringLiteral("echo"), QStringLiteral("Heard you loud and clear.")); }, 20s))
        << velkin->log().join(u'\n').toStdString();

    // The old chord starts nothing; the new one opens a speech-to-text session.
    // The fake server answers while the test waits, so a session the old
    // chord opened would be counted.
    const auto sessions = [this] { return requested(QStringLiteral("/v1/stt/token")).size(); };
    QTest::qWait(2000);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("Alt_L") });
    QTest::qWait(2000);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Alt_L"), QStringLiteral("Control_L") });
    QTest::qWait(1000);
    EXPECT_EQ(sessions(), 0);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("Shift_L") });
    EXPECT_TRUE(runUntil([&] { return sessions() == 1; }, 10s)) << velkin->log().join(u'\n').toStdString();
    display->run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Shift_L"), QStringLiteral("Control_L") });

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The account menu's Delete Account asks first in an alert of the desktop's
// own toolkit: Return and Escape cancel it and delete nothing; its Delete
// Account button, pressed through the accessibility bus as a screen
// reader's user presses it, deletes the account on the server.
TEST_F(VelkinSettingsTest, DeletingTheAccountAsksFirstAndDeletesOnlyWhenDeleteIsPressed)
{
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    server->answer("DELETE", QStringLiteral("/v1/me"), FakeAnswer::empty(204));
    auto velkin = startWithSettings();
    ASSERT_FALSE(HasFailure());
    ScreenReader reader(*bus, velkin->pid());
    const QRect screen(QPoint(), screenSize);
    const QString remove = AccountDeletionCopy::deleteButton.toString();
    const auto asking = [&] {
        const QList<ShownText> shown = reader.texts(screen);
        return std::any_of(shown.begin(), shown.end(),
            [&](const ShownText& one) { return one.isButton && one.text == remove; });
    };
    const auto deletions = [&] {
        const QList<ReceivedRequest> made = requested(QStringLiteral("/v1/me"));
        return std::count_if(made.begin(), made.end(), [](const ReceivedRequest& one) { return one.method == "DELETE"; });
    };
    // The account card (its label is the account's, once the server said
    // it), then the menu's item: the menu takes the keyboard, and it is no
    // window of the program's on the accessibility bus. Both again while the
    // alert has not come.
    const auto ask = [&] {
        return runUntil([&] {
            if (asking())
                return true;
            reader.press(QStringLiteral("ada@example.com"), settingsFrame());
            // The menu's last item, as the keyboard reaches it from none.
            QTest::qWait(TestTime::milliseconds(500ms));
            display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return") });
            return waitUntil(asking, 3s);
        }, 30s);
    };

    for (const char* key : { "Return", "Escape" }) {
        ASSERT_TRUE(ask()) << key << "\n" << texts(reader.texts(screen)) << velkin->log().join(u'\n').toStdString();
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QString::fromLatin1(key) });
        ASSERT_TRUE(runUntil([&] { return !asking(); }, 10s)) << key;
        // A deletion would be asked for as the alert goes.
        ASSERT_FALSE(waitUntil([&] { return deletions() > 0; }, 1s)) << key << " deleted the account";
    }

    ASSERT_TRUE(ask()) << texts(reader.texts(screen));
    ASSERT_TRUE(reader.press(remove, screen));
    EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Account deleted"), 20s));
    EXPECT_EQ(deletions(), 1);
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Ctrl+Q while a shortcut is being recorded is the recording's, as every key
// is: refused as a shortcut, since only modifiers make one, and the program
// goes on recording; once the recording is cancelled, Ctrl+Q quits.
TEST_F(VelkinSettingsTest, CtrlQWhileAShortcutIsRecordedIsRefusedAndQuitsOnlyAfter)
{
    auto velkin = startWithSettings();
    ASSERT_FALSE(HasFailure());
    ScreenReader reader(*bus, velkin->pid());
    const auto shows = [&](const QString& text) {
        const QList<ShownText> shown = reader.texts(settingsFrame());
        return std::any_of(shown.begin(), shown.end(), [&](const ShownText& one) { return one.text == text; });
    };
    showPage(SettingsPlaces::shortcutsRow);
    const QString listening = QStringLiteral("Press new shortcut\u2026");
    // Clicked again while the listening pill has not come (the page may
    // still have been drawing): Ctrl+Q before it would quit.
    ASSERT_TRUE(runUntil([&] {
        if (shows(listening))
            return true;
        click(onPage(SettingsPlaces::changeTalkKeys));
        return waitUntil([&] { return shows(listening); }, 3s);
    }, 20s)) << velkin->log().join(u'\n').toStdString();

    // As a hand presses it: Control first, then Q.
    display->run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), QStringLiteral("Control_L") });
    QTest::qWait(300);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("q") });
    QTest::qWait(300);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Control_L") });
    EXPECT_TRUE(runUntil([&] { return shows(ShortcutRecorder::modifiersOnly.toString()); }, 10s))
        << velkin->log().join(u'\n').toStdString();
    EXPECT_FALSE(velkin->hasEnded()) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(shows(listening)) << "the recording goes on";
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Quit by Ctrl+Q")));

    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
    ASSERT_TRUE(runUntil([&] { return !shows(listening); }, 10s));
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+q") });
    EXPECT_EQ(velkin->waitForExit(), 0);
    EXPECT_TRUE(velkin->log().contains(QStringLiteral("Quit by Ctrl+Q"))) << velkin->log().join(u'\n').toStdString();
}

// The microphone page's test lights its bars while speech reaches the
// microphone, and they go out once it stops.
TEST_F(VelkinSettingsTest, TheMicrophoneTestLightsBarsWhileTheMicrophoneHearsSpeech)
{
    auto velkin = startWithSettings();
    ASSERT_FALSE(HasFailure());
    showPage(SettingsPlaces::microphoneRow);
    click(onPage(SettingsPlaces::micTestButton));
    const XScreenReader screen(*display);
    const quint32 litBar = rgbOf(SettingsInk::selectionRing);
    const auto lit = [&] { return screen.pixel(onPage(SettingsPlaces::firstMeterBar)) == litBar; };
    QTest::qWait(1000);
    EXPECT_FALSE(lit()) << "lit by silence";

    QTemporaryDir files;
    const QString speech = files.filePath(QStringLiteral("speech.wav"));
    display->run(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), speech,
        QStringLiteral("Testing the microphone, one, two, three, testing the microphone once more. "
                       "Testing the microphone, one, two, three, testing the microphone once more.") });
    {
        const auto speaking = sound->play(speech);
        EXPECT_TRUE(runUntil(lit, 10s)) << QString::number(screen.pixel(onPage(SettingsPlaces::firstMeterBar)), 16).toStdString()
                                         << velkin->log().join(u'\n').toStdString();
    }
    EXPECT_TRUE(runUntil([&] { return !lit(); }, 10s));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A custom connector added through its card, a local command whose path is
// quoted, is checked at once: the tool server starts, answers with its
// tools, and the row shows it connected with its green dot.
TEST_F(VelkinSettingsTest, ACustomConnectorAddedThroughItsCardIsCheckedAndConnected)
{
    auto velkin = startWithSettings();
    ASSERT_FALSE(HasFailure());
    const QString command = QStringLiteral("python3 '%1'").arg(QStringLiteral(VELKIN_CONNECTORS_DATA "/tools-peer.py"));
    ASSERT_NO_FATAL_FAILURE(addCommandConnector(*velkin, QStringLiteral("Desk tools"), command));
    EXPECT_TRUE(runUntil([&] { return showsReadyDot(); }, 20s)) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The MCP server from npm, added through the card as the user would type
// its command, connects, and the assistant is given its tools: a turn that
// looks for a tool in it finds the server's own "echo".
TEST_F(VelkinSettingsTest, TheMCPServerFromNpmAddedThroughTheCardGivesTheAssistantItsTools)
{
    const TestPeers::Installation npm = TestPeers::find();
    if (npm.folder.isEmpty())
        GTEST_SKIP() << npm.reason.toStdString();
    int chats = 0;
    server->onRequest = [this, &chats](const ReceivedRequest& request) {
        if (request.path != u"/v1/chat")
            return;
        static const QStringList steps { QStringLiteral("On it. [APPS:echo a word with Everything]"),
            QStringLiteral("Looking. [FIND:mcp_everything:echo]"), QStringLiteral("[DONE:the echo tool is there]") };
        const QString text = steps.value(chats++, QStringLiteral("Done."));
        server->answer("POST", QStringLiteral("/v1/chat"),
            { .body = "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"" + text.toUtf8()
                  + "\"}}]}\n\ndata: [DONE]\n\n" });
    };
    auto velkin = startWithSettings();
    ASSERT_FALSE(HasFailure());
    const QString command = QStringLiteral("'%1' '%2' stdio")
                                .arg(npm.node, TestPeers::file(npm, QStringLiteral("@modelcontextprotocol/server-everything/dist/index.js")));
    ASSERT_NO_FATAL_FAILURE(addCommandConnector(*velkin, QStringLiteral("Everything"), command));
    // Node.js takes a while to start the server, longer under load.
    ASSERT_TRUE(runUntil([&] { return showsReadyDot(); }, 60s)) << velkin->log().join(u'\n').toStdString();

    ASSERT_TRUE(openTextBox(*velkin)) << velkin->log().join(u'\n').toStdString();
    type(QStringLiteral("Echo a word with Everything"));
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    const auto found = [this] {
        for (const ReceivedRequest& request : requested(QStringLiteral("/v1/chat"))) {
            if (request.body.contains("MCP_EVERYTHING_ECHO"))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(runUntil(found, 30s)) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// "Replay the welcome tour" on the General page runs the tour again for a
// user who has been through it: its Show me panel comes.
TEST_F(VelkinSettingsTest, ReplayingTheWelcomeTourFromTheGeneralPageRunsItAgain)
{
    auto velkin = startWithSettings();
    ASSERT_FALSE(HasFailure());
    const QString panel = QStringLiteral("Tour: Show me panel");
    ASSERT_FALSE(velkin->log().contains(panel));
    // The panel comes a few seconds after the click: a click is made again
    // only once that time has passed without it.
    QElapsedTimer clicked;
    EXPECT_TRUE(runUntil([&] {
        if (velkin->log().contains(panel))
            return true;
        if (!settingsFrame().isEmpty() && (!clicked.isValid() || clicked.hasExpired(10000))) {
            click(onPage(SettingsPlaces::replayTour));
            clicked.start();
        }
        return false;
    }, 60s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return !XWindows::shownFrames(*display, QStringLiteral("Velkin tour")).isEmpty(); }, 10s));
    EXPECT_FALSE(preference(QStringLiteral("hasCompletedTour")).toBool());

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

} // namespace
} // namespace velkin
