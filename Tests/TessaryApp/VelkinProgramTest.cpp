#include "VelkinProgramTest.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "Core/HomeLayout/SuggestionsLayout.h"
#include "Core/Memory/MemoryRules.h"
#include "Core/Routines/FileRoutineArchive.h"
#include "Core/Routines/RoutineCopy.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Core/Support/UuidText.h"
#include "MorningZone.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/NetworkManagerStandIn.h"

#include <QDBusConnection>
#include <QJsonArray>
#include <QLocalSocket>
#include <QTest>

namespace velkin {
namespace {

TEST_F(VelkinProgramTest, StartsInOrderSignsInThroughASecondLaunchAndQuitsWithItsChatsSaved)
{
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: signing in")));
    qsizetype previous = -1;
    for (const QString& step : startUp) {
        const qsizetype at = velkin->log().indexOf(step);
        EXPECT_GT(at, previous) << step.toStdString();
        previous = at;
    }
    // The helpers lie beside the program, so agents get computer use, and the
    // relay serves it.
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("No velkin-computer; Velkins run without computer use")));
    EXPECT_TRUE(QFileInfo(scratch.filePath(QStringLiteral("data/Velkin/computer.sock"))).exists());

    // A plain second launch asks the running copy for the home panel, which
    // stays shut behind the sign-in card.
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Sign-in card shown")));
    EXPECT_EQ(launch()->waitForExit(10s), 0);
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    EXPECT_TRUE(readFile(QStringLiteral("config/Velkin/preferences.json")).contains("ada@example.com"));
    EXPECT_LT(velkin->log().indexOf(homeOpened), 0);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
    EXPECT_TRUE(velkin->log().contains(QStringLiteral("Quit: agent runs stopped, relay stopped, chats and suggestions saved")));
    EXPECT_TRUE(QFile::exists(scratch.filePath(QStringLiteral("data/Velkin/chats.json"))));
}

// A new user's first start: the intro's card over the scrim, walked with
// the keyboard and clicks; what the user picks is kept and sent, the
// companion flies into the notch's intro bar, the permission set-up follows,
// and the next start shows no intro.
TEST_F(VelkinProgramTest, ANewUserWalksTheIntroAndTheNextStartShowsNone)
{
    server->answer("POST", QStringLiteral("/v1/me/attribution"), FakeAnswer::empty(204));
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"serverURL":")" + server->baseURL().toEncoded() + R"("})");
    const auto cards = [this] {
        try {
            return XWindows::shownFrames(*display, QStringLiteral("Velkin intro"));
        } catch (const TestEnvironmentError&) {
            return QList<QRect>(); // a card that went between the search and the look
        }
    };
    // Clicks right after a step changes are taken for stray ones.
    const auto click = [this](QPoint at) {
        QTest::qWait(TestTime::milliseconds(450ms));
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                QStringLiteral("1") });
    };

    // The scrim dims only where a compositing manager runs.
    std::unique_ptr<CompositingManager> compositor;
    try {
        compositor = std::make_unique<CompositingManager>(*display);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }

    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Intro started")));
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Intro card shown")));
    EXPECT_TRUE(waitUntil([&] { return !XWindows::shown(*display, QStringLiteral("Velkin scrim")).isEmpty(); }, 5s));

    // The welcome step signs in through the browser; the link comes back
    // through a second launch and the card grows for the survey.
    const QString state = signInState();
    ASSERT_FALSE(state.isEmpty()) << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
    ASSERT_TRUE(waitUntil([&] { return cards().size() == 1 && cards().first().height() == 464; }, 20s))
        << ::testing::PrintToString(cards()) << velkin->log().join(u'\n').toStdString();
    const QPoint card = cards().first().topLeft();

    click(card + QPoint(280, 343)); // "Other", right of "A friend" on the survey's last row
    const auto attribution = [&]() -> std::optional<ReceivedRequest> {
        for (const ReceivedRequest& request : server->requests())
            if (request.path == u"/v1/me/attribution")
                return request;
        return std::nullopt;
    };
    ASSERT_TRUE(runUntil([&] { return attribution().has_value(); }, 10s));
    EXPECT_EQ(QJsonDocument::fromJson(attribution()->body)[QStringLiteral("source")], QStringLiteral("other"));

    // The survey moves on by itself; each pick is clicked until it is kept.
    const auto pickUntilKept = [&](QPoint at, const QString& key, const QString& value) {
        return runUntil([&] {
            click(at);
            return waitUntil([&] { return preference(key) == value; }, 1s);
        }, 15s);
    };
    EXPECT_TRUE(pickUntilKept(card + QPoint(321, 236), QStringLiteral("buddyStyle"), QStringLiteral("puffPals")));
    pressReturnOnTheCard(); // Continue
    EXPECT_TRUE(pickUntilKept(card + QPoint(248, 256), QStringLiteral("buddyColorHex"), QStringLiteral("#D39F17")));

    // "Give me a home" once the companion has said hi; Return again until
    // the card takes it.
    QElapsedTimer pressed;
    EXPECT_TRUE(runUntil([&] {
        if (!pressed.isValid() || pressed.hasExpired(500)) {
            pressReturnOnTheCard();
            pressed.start();
        }
        return velkin->log().contains(QStringLiteral("Intro finished"));
    }, 30s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_GE(velkin->log().indexOf(QRegularExpression(QStringLiteral("^Intro bar shown on display \\d+$"))), 0);
    ASSERT_TRUE(velkin->waitForLine(QRegularExpression(QStringLiteral("^Permission panel on \\S+$"))));
    EXPECT_TRUE(waitUntil([&] { return cards().isEmpty(); }, 10s));
    EXPECT_EQ(preference(QStringLiteral("hasCompletedIntro")), true);
    EXPECT_EQ(velkin->log().filter(QStringLiteral("Binding loop")), QStringList());

    velkin->signal(SIGTERM);
    ASSERT_EQ(velkin->waitForExit(), 0);
    velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QRegularExpression(QStringLiteral("^Permission panel on \\S+$"))));
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Intro started")));
    EXPECT_TRUE(cards().isEmpty());
}

// The token stays in the keyring across launches: each start checks it with
// the server, keeps a confirmed account, and ends the session the server
// refuses, after which the next start signs in again.
TEST_F(VelkinProgramTest, TheSessionCheckKeepsAConfirmedAccountAndEndsARefusedOne)
{
    {
        auto velkin = launch();
        const QString state = signInState();
        ASSERT_FALSE(state.isEmpty()) << velkin->logTail();
        EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Signed in")));
        velkin->signal(SIGINT);
        ASSERT_EQ(velkin->waitForExit(), 0);
    }

    server->answer(
        "GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    {
        auto velkin = launch();
        EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Session confirmed")));
        const QList<ReceivedRequest>& requests = server->requests();
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const ReceivedRequest& request) {
            return request.path == u"/v1/me" && request.header("Authorization") == "Bearer tok-1";
        }));
        velkin->signal(SIGTERM);
        ASSERT_EQ(velkin->waitForExit(), 0);
    }

    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::empty(401));
    {
        auto velkin = launch();
        EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Session ended")));
        EXPECT_FALSE(velkin->log().contains(QStringLiteral("Session confirmed")));
        velkin->signal(SIGTERM);
        ASSERT_EQ(velkin->waitForExit(), 0);
    }
    EXPECT_FALSE(readFile(QStringLiteral("config/Velkin/preferences.json")).contains("ada@example.com"));

    auto velkin = launch();
    EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: signing in")));
}

// A Linux desktop has no dock or application menu to quit from: the tray
// item's context menu, on a real system tray, quits with the chats saved.
TEST_F(VelkinProgramTest, TheTrayItemsContextMenuQuitsWithTheChatsSaved)
{
    if (const auto error = startTray(QStringLiteral("top")))
        GTEST_SKIP() << error->toStdString();
    ASSERT_TRUE(trayIsUp()) << tray->errorOutput().toStdString();

    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Status item installed")));
    // The sign-in card takes the keyboard as it comes: the menu opens after it.
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Sign-in card shown")));
    // The icon sits at the tray's left end once docked; the menu opens under
    // the pointer and takes the keyboard; "Quit Velkin" is its last item.
    waitUntil([] { return false; }, 1s);
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QStringLiteral("12"), QStringLiteral("16"), QStringLiteral("click"), QStringLiteral("3") });
    waitUntil([] { return false; }, 1s);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Return") });

    EXPECT_EQ(velkin->waitForExit(), 0) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(velkin->log().contains(QStringLiteral("Quit: agent runs stopped, relay stopped, chats and suggestions saved")));
    EXPECT_TRUE(QFile::exists(scratch.filePath(QStringLiteral("data/Velkin/chats.json"))));
}

// The desktop entry the build writes hands velkin: links back to the running
// copy through the desktop's own openers: xdg-open with no desktop it
// recognises (its generic mode, which runs Exec's first word as written) and
// GIO's.
TEST_F(VelkinProgramTest, SignInLinksComeBackThroughXdgOpenAndGioOpen)
{
    const QString entry = QStringLiteral("org.velkin.app.desktop");
    QDir().mkpath(scratch.filePath(QStringLiteral("data/applications")));
    ASSERT_TRUE(QFile::copy(QFileInfo(program).absolutePath() + u'/' + entry,
        scratch.filePath(QStringLiteral("data/applications/") + entry)));
    QProcessEnvironment opener = environment;
    for (const char* name : { "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION",
             "XDG_SESSION_DESKTOP", "BROWSER" })
        opener.remove(QString::fromLatin1(name));
    // The stand-in browser must not stand in for the real openers.
    opener.insert(QStringLiteral("PATH"), environment.value(QStringLiteral("PATH")).section(u':', 1));
    const auto run = [&opener](const QString& tool, const QStringList& arguments) {
        QProcess process;
        process.setProcessEnvironment(opener);
        process.start(tool, arguments);
        const bool ended = process.waitForFinished(TestTime::milliseconds(20s));
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
            ? QString()
            : tool + QStringLiteral(": ") + QString::fromUtf8(process.readAllStandardError());
    };
    ASSERT_EQ(run(QStringLiteral("xdg-mime"), { QStringLiteral("default"), entry, QStringLiteral("x-scheme-handler/velkin") }),
        QString());

    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: signing in")));
    const QString state = signInState();
    ASSERT_FALSE(state.isEmpty()) << velkin->logTail();
    EXPECT_EQ(run(QStringLiteral("xdg-open"), { QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state) }),
        QString());
    EXPECT_TRUE(velkin->waitForLine(QRegularExpression(QStringLiteral("^Signed in( again)?$"))));

    EXPECT_EQ(run(QStringLiteral("gio"), { QStringLiteral("open"), QStringLiteral("velkin://through-gio") }), QString());
    EXPECT_TRUE(velkin->waitForLine(QStringLiteral("A link arrived while no sign-in waited for it: velkin://through-gio")));
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Junk on the instance socket, links too long or with a line feed, and a link of
// another attempt end nothing but that attempt: the running copy keeps
// answering.
TEST_F(VelkinProgramTest, HostileLinksAndAFloodOfTheSocketCostNothing)
{
    auto velkin = launch();
    ASSERT_FALSE(signInState().isEmpty()) << velkin->logTail();

    std::vector<std::unique_ptr<QLocalSocket>> flood;
    for (int index = 0; index < 30; ++index) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(scratch.filePath(QStringLiteral("runtime/Velkin/Velkin.socket")));
        if (socket->waitForConnected(1000)) {
            socket->write(index % 2 ? QByteArray(64 * 1024, 'x') : QByteArray("link velkin://\xff\n"));
            socket->flush();
        }
        flood.push_back(std::move(socket));
    }
    EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?ticket=") + QString(100'000, u'x')), 1);
    // Cut at the line feed, it would reach the running copy as another link.
    auto cut = launch({ QStringLiteral("velkin://signed-in?state=not-this-one&ticket=TK\nhome") });
    EXPECT_EQ(cut->waitForExit(10s), 1);
    EXPECT_TRUE(cut->log().contains(
        QStringLiteral("The link holds a line break or another control character, so it was not opened.")))
        << cut->log().join(u'\n').toStdString();
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Sign-in failed: Couldn\u2019t sign in. Try again.")));

    EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=not-this-one&ticket=TK")), 0);
    EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Sign-in failed: Couldn\u2019t sign in. Try again.")));

    // Still answering: a plain second launch is taken (the sign-in card,
    // still up, keeps home shut).
    EXPECT_EQ(launch()->waitForExit(10s), 0);
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A copy that holds the lock but does not answer is asked to quit, never
// killed: the new launch waits a while and carries on, and the old copy,
// once it runs again, quits the orderly way.
TEST_F(VelkinProgramTest, AnOlderCopyThatDoesNotAnswerIsAskedToQuitAndNotKilled)
{
    auto older = launch();
    ASSERT_TRUE(older->waitForLine(QStringLiteral("Start-up: signing in")));
    older->signal(SIGSTOP);

    auto newer = launch();
    EXPECT_TRUE(newer->waitForLine(QStringLiteral("Asking an older copy to quit (pid %1)").arg(older->pid())));
    EXPECT_TRUE(newer->waitForLine(QStringLiteral("The older copy did not quit in time; carrying on beside it")));
    EXPECT_TRUE(newer->waitForLine(QStringLiteral("Velkin launching")));

    older->signal(SIGCONT);
    EXPECT_EQ(older->waitForExit(), 0);
    EXPECT_TRUE(older->log().contains(QStringLiteral("Quit: agent runs stopped, relay stopped, chats and suggestions saved")));
    newer->signal(SIGTERM);
    EXPECT_EQ(newer->waitForExit(), 0);
}

// The notch gives every screen a window of its own at the top, the status
// item is installed (or waits for a tray where the desktop has none), and,
// once signed in on a desktop that grants every permission, a second launch
// opens home out of one of the notches.
TEST_F(VelkinNotchTest, EachScreenGetsANotchWindowAndASecondLaunchOpensHome)
{
    display->run(QStringLiteral("xrandr"), { QStringLiteral("--setmonitor"), QStringLiteral("left"),
        QStringLiteral("640/170x800/210+0+0"), QStringLiteral("screen") });
    display->run(QStringLiteral("xrandr"), { QStringLiteral("--setmonitor"), QStringLiteral("right"),
        QStringLiteral("640/170x800/210+640+0"), QStringLiteral("none") });
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: home shortcut and status item")));

    // The title the notch gives its windows.
    const QString notch = QStringLiteral("Velkin notch");
    QList<QRect> frames;
    runUntil([&] { return (frames = XWindows::shownFrames(*display, notch)).size() == 2; });
    ASSERT_EQ(frames.size(), 2) << velkin->log().join(u'\n').toStdString();
    for (int index = 0; index < 2; ++index) {
        const QRect& frame = frames[index];
        EXPECT_EQ(frame.top(), 0) << index;
        EXPECT_EQ(frame.center().x() / 640, index) << "centred on its own screen";
        EXPECT_LT(frame.width(), 640) << index;
    }
    EXPECT_TRUE(velkin->log().contains(QStringLiteral("Status item installed"))
        || velkin->log().contains(QStringLiteral("The desktop has no tray: the status item shows once one appears")))
        << velkin->log().join(u'\n').toStdString();

    // Once signed in, a plain second launch opens home: one notch grows out
    // of its screen's top.
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    const QList<QRect> resting = frames;
    EXPECT_EQ(launch()->waitForExit(10s), 0);
    ASSERT_TRUE(velkin->waitForLine(homeOpened));
    EXPECT_TRUE(runUntil([&] {
        frames = XWindows::shownFrames(*display, notch);
        return frames.size() == 2 && std::max(frames[0].height(), frames[1].height()) > 3 * resting[0].height();
    })) << ::testing::PrintToString(frames);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The notch follows the pointer and a voice turn: a pointer resting on it
// (on its capsule, all that a bare X server shows of it and so all that
// takes the pointer there) opens the quick peek below it and leaving closes
// the peek; holding the
// talk key (Ctrl + left Alt) shows the pill with the listening glow, letting
// go turns it to the thinking glow while the turn waits for its
// speech-to-text session, and once the turn has given up the notch rests.
TEST_F(VelkinNotchTest, ThePeekOpensUnderARestingPointerAndThePillFollowsAVoiceTurn)
{
    // The speech-to-text session never opens: the turn ends on its own
    // time-out once the key is let go.
    server->answer("POST", QStringLiteral("/v1/stt/token"), FakeAnswer { .silent = true });
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    QRect resting;
    ASSERT_TRUE(runUntil([&] { return !(resting = notchFrame()).isEmpty(); }));

    pointAt(QPoint(resting.center().x(), resting.top() + 8));
    EXPECT_TRUE(runUntil([&] { return notchFrame().height() > 2 * resting.height(); }, 10s))
        << ::testing::PrintToString(notchFrame()) << velkin->log().join(u'\n').toStdString();
    // The peek's rows, which a click opens, are controls a screen reader
    // reads and the keyboard can reach.
    ControlCensus census(*bus, velkin->pid());
    WindowCensus peek;
    EXPECT_TRUE(runUntil([&] {
        peek = census.windows(QStringLiteral("Velkin notch")).value(0);
        return std::any_of(peek.controls.begin(), peek.controls.end(), [](const CensusControl& row) { return row.role == u"AXRow"; });
    }, 10s)) << censusRules::listing({ peek });
    EXPECT_EQ(peek.faults, QStringList());
    pointAt(QPoint(resting.center().x(), 600));
    EXPECT_TRUE(runUntil([&] { return notchFrame() == resting; }, 10s)) << ::testing::PrintToString(notchFrame());

    // Listening glows cyan (more green than red), thinking purple (more red
    // than green).
    const auto glows = [this](bool listening) {
        const Glow glow = brightestInPillGlow();
        return glow.value() > 0x40 && (listening ? glow.green > glow.red : glow.red > glow.green);
    };
    const QElapsedTimer held = pressTalkKeys();
    EXPECT_TRUE(runUntil([&] { return notchFrame().width() > resting.width() && glows(true); }, 10s))
        << ::testing::PrintToString(notchFrame()) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([this] {
        return std::any_of(server->requests().begin(), server->requests().end(),
            [](const ReceivedRequest& request) { return request.path == u"/v1/stt/token"; });
    })) << "the press opens a speech-to-text session";
    EXPECT_TRUE(glows(true)) << "the pill listens while the key is held";
    releaseTalkKeys(held);
    EXPECT_TRUE(runUntil([&] { return glows(false); }, 5s)) << brightestInPillGlow().name();
    EXPECT_TRUE(runUntil([&] { return notchFrame() == resting; }, 20s))
        << ::testing::PrintToString(notchFrame()) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Text typed into the notch's text box goes out as a typed turn when Return
// is pressed, and its answer lands in the chats. The speaker is muted, so
// the answer is not spoken: the muted notice drops out of the notch instead,
// and its button unmutes the speaker.
TEST_F(VelkinNotchTest, TheTextBoxStartsATypedTurnAndAMutedSpeakerShowsTheNoticeWhoseButtonUnmutes)
{
    const QString sink = PulseAudioServer::sinkName();
    sound->pactl({ QStringLiteral("set-default-sink"), sink });
    sound->pactl({ QStringLiteral("set-sink-mute"), sink, QStringLiteral("1") });
    // The reply comes once the text box has folded away: notices wait for a
    // closed text box, so an instant reply would show none.
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .chunks = { ": thinking\n\n",
              R"(data: {"choices":[{"index":0,"delta":{"content":"Nobody heard this."}}]})"
              "\n\ndata: [DONE]\n\n" },
            .chunkInterval = 1500ms });
    auto velkin = launch();
    const QString state = signInState();
    ASSERT_FALSE(state.isEmpty()) << velkin->logTail();
    EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Signed in")));
    QRect resting;
    ASSERT_TRUE(runUntil([&] { return !(resting = notchFrame()).isEmpty(); }));

    // Control tapped twice opens the text box, which takes the keyboard.
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Control_L"),
            QStringLiteral("Control_L") });
    ASSERT_TRUE(runUntil([&] { return notchFrame().height() > resting.height(); }, 10s))
        << velkin->log().join(u'\n').toStdString();
    const QString notch = XWindows::shown(*display, QStringLiteral("Velkin notch")).value(0);
    ASSERT_TRUE(runUntil([&] {
        return XWindows::focused(*display) == notch;
    })) << "the text box has the keyboard";
    // The window has the keyboard a moment before its field does, as a
    // person's first key after the double tap never comes that soon.
    QTest::qWait(TestTime::milliseconds(300ms));
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("What is on today?") });
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });

    const auto chats = [this] { return readFile(QStringLiteral("data/Velkin/chats.json")); };
    ASSERT_TRUE(runUntil([&] { return chats().contains("Nobody heard this."); }, 20s))
        << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(chats().contains("What is on today?")) << chats().toStdString();

    ASSERT_TRUE(velkin->waitForLine(
        QStringLiteral("A reply went unspoken: the muted notice shows, the reply is on the clipboard")));
    QRect notice;
    ASSERT_TRUE(runUntil([&] { return (notice = notchFrame()).height() > 2 * resting.height(); }));
    const auto unmuted = [&] { return sound->pactl({ QStringLiteral("get-sink-mute"), sink }).contains("no"); };
    // Clicked again while the card may still be unfolding.
    for (int attempt = 0; attempt < 3 && !unmuted(); ++attempt) {
        const QPoint button = lowestDrawnOnCard(notice);
        ASSERT_FALSE(button.isNull()) << ::testing::PrintToString(notice);
        pointAt(button);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
        waitUntil(unmuted, 2s);
    }
    EXPECT_TRUE(unmuted()) << ::testing::PrintToString(notice);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A desktop whose accessibility bus runs but was never switched on for
// applications (no sound server either, which the set-up does not ask for:
// Linux asks nobody for the microphone).
class VelkinWithoutAccessibilityTest : public VelkinProgramTest {
protected:
    VelkinWithoutAccessibilityTest() { accessibility = SessionBus::Accessibility::Available; }
};

// The permission set-up under a real desktop that lacks accessibility (screen
// capture works on any X server): once signed in, the set-up comes back over
// what is missing in its panel at the top centre of the screen; after a
// restart a stage saved midway is resumed, and a saved stage that is garbage
// starts the walk over.
TEST_F(VelkinWithoutAccessibilityTest, ThePermissionSetUpComesBackForWhatIsMissingAndResumesItsSavedStage)
{
    const QString panelTitle = QStringLiteral("Velkin permissions");
    const auto panelFrame = [&] { return XWindows::shownFrames(*display, panelTitle).value(0); };
    const auto preferences = [&] { return readFile(QStringLiteral("config/Velkin/preferences.json")); };
    {
        auto velkin = launch();
        const QString state = signInState();
        ASSERT_FALSE(state.isEmpty()) << velkin->logTail();
        EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Permission panel on step.accessibility.ask")))
            << velkin->log().join(u'\n').toStdString();
        EXPECT_TRUE(runUntil([&] { return panelFrame() == QRect(420, 0, 440, 210); }))
            << ::testing::PrintToString(panelFrame());
        EXPECT_TRUE(preferences().contains("step.accessibility.ask"));
        velkin->signal(SIGTERM);
        ASSERT_EQ(velkin->waitForExit(), 0);
    }

    // The intro was finished and the walk stood on the accessibility settings.
    server->answer(
        "GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    const auto saveStage = [&](const QByteArray& stage) {
        QByteArray saved = preferences();
        saved.replace("\"step.accessibility.ask\"", "\"" + stage + "\"");
        saved = QString::fromUtf8(saved)
                    .replace(QRegularExpression(QStringLiteral("\"hasCompletedPermissions\"\\s*:\\s*true")),
                        QStringLiteral("\"hasCompletedPermissions\": false"))
                    .toUtf8();
        writeFile(QStringLiteral("config/Velkin/preferences.json"), saved);
    };
    saveStage("step.accessibility.open");
    {
        auto velkin = launch();
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Permission panel on step.accessibility.open")))
            << velkin->log().join(u'\n').toStdString();
        EXPECT_TRUE(runUntil([&] { return panelFrame().isValid(); }));
        velkin->signal(SIGTERM);
        ASSERT_EQ(velkin->waitForExit(), 0);
    }

    QByteArray garbage = preferences();
    garbage.replace("step.accessibility.open", "step.accessibility");
    writeFile(QStringLiteral("config/Velkin/preferences.json"), garbage);
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Permission panel on step.accessibility.ask")))
        << velkin->log().join(u'\n').toStdString();
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// On a desktop where every permission is granted, a walk cut short before
// the screen check resumes there after sign-in: the real capture passes, the
// walk reaches "All set.", whose button ends the set-up for good, so the
// next start shows no panel.
TEST_F(VelkinNotchTest, AResumedSetUpPassesTheScreenCheckAndEndsForGoodAtAllSet)
{
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"serverURL":")" + server->baseURL().toEncoded()
            + R"(","hasCompletedIntro":true,"permissionStage":"complete.ask"})");
    const auto preferences = [&] { return readFile(QStringLiteral("config/Velkin/preferences.json")); };
    {
        auto velkin = launch();
        ASSERT_NO_FATAL_FAILURE(finishPermissionSetUp(*velkin));
        EXPECT_TRUE(QString::fromUtf8(preferences()).contains(
            QRegularExpression(QStringLiteral("\"hasCompletedPermissions\"\\s*:\\s*true"))))
            << preferences().toStdString();
        velkin->signal(SIGTERM);
        ASSERT_EQ(velkin->waitForExit(), 0);
    }

    server->answer(
        "GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Session confirmed")));
    QTest::qWait(2000);
    EXPECT_FALSE(velkin->log().join(u'\n').contains(QStringLiteral("Permission panel on")));
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Home on a private desktop with a tray: it opens and closes from the tray
// icon and from the open-home shortcut (Control, right Alt and A), and opens for
// a second launch. A message typed in its composer goes out, its reply
// streams into the chat and lands in the chats file; scrolling the reply up
// leaves the bottom and shows the jump button.
TEST_F(VelkinNotchTest, HomeOpensFromTheTrayTheShortcutAndASecondLaunchAndATypedMessageGetsItsReply)
{
    if (const auto error = startTray(QStringLiteral("bottom")))
        GTEST_SKIP() << error->toStdString();
    ASSERT_TRUE(trayIsUp()) << tray->errorOutput().toStdString();
    const XScreenReader screen(*display);
    QByteArray story;
    for (int line = 1; line <= 80; ++line)
        story += "Line " + QByteArray::number(line) + " of the story.\\n";
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Once upon a time.\n"}}]})"
                  "\n\ndata: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"" + story + "\"}}]}"
                  "\n\ndata: [DONE]\n\n" });
    auto velkin = launch();
    const QString state = signInState();
    ASSERT_FALSE(state.isEmpty()) << velkin->logTail();
    EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Signed in")));
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Status item installed")));
    const auto closed = [&] { return velkin->waitForLine(QStringLiteral("Home closed"), 10s); };
    const auto opened = [&] { return velkin->waitForLine(homeOpened, 10s); };
    const auto count = [&](const QRegularExpression& line) { return velkin->log().filter(line).size(); };
    const QRegularExpression closes(QStringLiteral("^Home closed$"));

    // The tray icon sits at the tray's left end, at the bottom of the screen.
    waitUntil([] { return false; }, 1s);
    const auto clickTray = [&] {
        pointAt(QPoint(12, 800 - 16));
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    };
    clickTray();
    ASSERT_TRUE(opened());
    // Past the double-click time: a double click is not a click.
    waitUntil([] { return false; }, 1s);
    clickTray();
    ASSERT_TRUE(closed());
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Alt_R+a") });
    ASSERT_TRUE(runUntil([&] { return count(homeOpened) == 2; }, 10s)) << velkin->log().join(u'\n').toStdString();
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Alt_R+a") });
    ASSERT_TRUE(runUntil([&] { return count(closes) == 2; }, 10s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(launch()->waitForExit(10s), 0);
    ASSERT_TRUE(runUntil([&] { return count(homeOpened) == 3; }, 10s)) << velkin->log().join(u'\n').toStdString();

    // Home's body fills the bottom of the notch window once it has grown;
    // the page column lies right of the sidebar.
    QRect frame;
    ASSERT_TRUE(runUntil([&] { return (frame = notchFrame()).height() >= HomeLayout::bodySize.height(); }, 10s))
        << ::testing::PrintToString(notchFrame());
    waitUntil([] { return false; }, 1s);
    frame = notchFrame();
    const QRect body(frame.left(), frame.bottom() + 1 - int(HomeLayout::bodySize.height()), frame.width(),
        int(HomeLayout::bodySize.height()));
    const int column = body.left() + int(HomeLayout::sidebarWidth);

    // The type pill, right of the talk pill, switches the composer to its
    // text field, which takes the keyboard; Return sends.
    const QPoint typePill(column + int(HomeLayout::composerLeading + HomeLayout::talkPillSize.width()
                                       + HomeLayout::composerGap + HomeLayout::typePillSize.width() / 2),
        body.bottom() - int(HomeLayout::composerBottom + 2 * HomeLayout::talkPillSize.height() / 3));
    pointAt(typePill);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    waitUntil([] { return false; }, 1s);
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Tell me a story") });
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    const auto chats = [this] { return readFile(QStringLiteral("data/Velkin/chats.json")); };
    ASSERT_TRUE(runUntil([&] { return chats().contains("Line 80 of the story."); }, 20s))
        << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(chats().contains("Tell me a story")) << chats().toStdString();

    // Home stayed open through the turn, its screenshot included, on the
    // chat at its bottom with no jump button. The wheel over the reply
    // scrolls it up and the button appears in the column's bottom-right
    // corner.
    waitUntil([] { return false; }, 1s);
    EXPECT_EQ(count(closes), 2) << velkin->log().join(u'\n').toStdString();
    ASSERT_GE(notchFrame().height(), HomeLayout::bodySize.height());
    const QPoint jumpButton(body.right() + 1 - int(HomeLayout::scrollDownTrailing + HomeLayout::scrollDownSize / 2) + 10,
        body.bottom() + 1 - int(HomeLayout::scrollDownBottom + HomeLayout::scrollDownSize / 2));
    constexpr quint32 jumpInk = 0x2E2E2E;
    EXPECT_NE(screen.pixel(jumpButton), jumpInk);
    pointAt(QPoint(column + 300, body.top() + 300));
    for (int step = 0; step < 10; ++step)
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("4") });
    EXPECT_TRUE(runUntil([&] { return screen.pixel(jumpButton) == jumpInk; }, 5s))
        << QString::number(screen.pixel(jumpButton), 16).toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The program prepares the day's suggestions once signed in: with one agent
// in its chats and its clock at nine in the morning (the time zone chosen so),
// it asks the server for cards with that agent, keeps the card in its
// suggestions file, drops the morning greeting out of the notch, and its Show
// me opens the suggestions.
TEST_F(VelkinNotchTest, APreparedSuggestionGreetsTheUserInTheMorning)
{
    {
        SystemClock clock;
        SystemSleeper sleeper;
        ChatStore chats({ nullptr, clock, sleeper });
        chats.createWozzle({ .name = QStringLiteral("Skill Scout"),
                               .job = QStringLiteral("Finds the skills that are paying right now."),
                               .look = WozzleLook(1, WozzleHairStyle::Spiky, 0, WozzleCharacter::PuffPal) },
            true);
        QDir().mkpath(scratch.filePath(QStringLiteral("data/Velkin")));
        FileChatArchive(scratch.filePath(QStringLiteral("data/Velkin"))).save(chats.chats());
    }
    environment.insert(QStringLiteral("TZ"), zoneWhereItIsNineNow());
    server->answer("POST", QStringLiteral("/v1/suggestions"),
        FakeAnswer::json(200,
            R"({"suggestions":[{"wozzle":"Skill Scout","title":"List the three best-paid skills",)"
            R"("body":"Remote teams pay most for a few skills.","task":"List the three best-paid skills."},)"
            R"({"wozzle":"Skill Scout","title":"Find a course for each",)"
            R"("body":"Short courses for the three skills.","task":"Find a short course for each skill."}]})"));

    auto velkin = launch();
    const QString state = signInState();
    ASSERT_FALSE(state.isEmpty()) << velkin->logTail();
    QRect resting;
    ASSERT_TRUE(runUntil([&] { return !(resting = notchFrame()).isEmpty(); }));
    // The greeting shows only to someone at the computer.
    pointAt(QPoint(resting.center().x(), 400));
    EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Signed in")));

    const auto suggestions = [this] { return readFile(QStringLiteral("data/Velkin/suggestions.json")); };
    ASSERT_TRUE(runUntil([&] { return suggestions().contains("List the three best-paid skills"); }, 20s))
        << velkin->log().join(u'\n').toStdString();
    const QList<ReceivedRequest> requests = server->requests();
    const auto asked = std::find_if(requests.begin(), requests.end(),
        [](const ReceivedRequest& request) { return request.path == u"/v1/suggestions"; });
    ASSERT_NE(asked, requests.end());
    EXPECT_TRUE(asked->body.contains("Skill Scout")) << asked->body.toStdString();
    QRect greeting;
    ASSERT_TRUE(runUntil([&] { return (greeting = notchFrame()).height() > 2 * resting.height(); }, 10s))
        << "the morning greeting drops out of the notch " << ::testing::PrintToString(notchFrame())
        << velkin->log().join(u'\n').toStdString();

    // Show me sits a button's height (39) and a gap (8) above Dismiss, the
    // card's lowest button, and is light once the card has unfolded. It opens
    // home on the suggestions page, where the batch counts as seen.
    QPoint showMe;
    ASSERT_TRUE(runUntil([&] {
        const QPoint dismiss = lowestDrawnOnCard(greeting);
        if (dismiss.isNull())
            return false;
        showMe = dismiss - QPoint(0, 39 + 8);
        // While the card unfolds its lowest drawing can lie near its top.
        if (!greeting.contains(showMe))
            return false;
        const quint32 fill = XScreenReader(*display).pixel(showMe);
        return ((fill >> 16) & 0xFF) > 0x80 && ((fill >> 8) & 0xFF) > 0x80 && (fill & 0xFF) > 0x80;
    })) << ::testing::PrintToString(greeting);
    pointAt(showMe);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    ASSERT_TRUE(velkin->waitForLine(homeOpened, 10s));
    EXPECT_TRUE(runUntil([&] { return suggestions().contains("\"seenAt\""); }, 5s)) << suggestions().toStdString();
    EXPECT_FALSE(suggestions().contains("\"helloBatchID\"")) << suggestions().toStdString();

    // On the page: No opens the answer field, where the reason typed goes with
    // Return and the next card comes; its Yes hands the task to the agent's
    // runner.
    QRect frame;
    ASSERT_TRUE(runUntil([&] { return (frame = notchFrame()).height() >= HomeLayout::bodySize.height(); }, 10s))
        << ::testing::PrintToString(notchFrame());
    waitUntil([] { return false; }, 1s);
    frame = notchFrame();
    const QPoint column(frame.left() + int(HomeLayout::sidebarWidth),
        frame.bottom() + 1 - int(HomeLayout::bodySize.height()));
    const int answersY = column.y() + int(SuggestionsLayout::answersAt.y() + SuggestionsLayout::questionHeight
                                          + SuggestionsLayout::answersGap + 39 / 2);
    const int noX = column.x() + int(SuggestionsLayout::answersAt.x() + SuggestionsLayout::noWidth / 2);
    const int yesX = column.x()
        + int(SuggestionsLayout::answersAt.x() + SuggestionsLayout::noWidth + 8 + SuggestionsLayout::adjustWidth + 8
            + SuggestionsLayout::yesWidth / 2);
    pointAt(QPoint(noX, answersY));
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    waitUntil([] { return false; }, 1s);
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Not this week") });
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    EXPECT_TRUE(runUntil([&] { return suggestions().contains("\"reason\":\"Not this week\""); }, 5s))
        << suggestions().toStdString();
    waitUntil([] { return false; }, 1s);
    pointAt(QPoint(yesX, answersY));
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    EXPECT_TRUE(runUntil([&] { return suggestions().contains("\"yes\""); }, 5s)) << suggestions().toStdString();
    // The yes reaches the agent's runner, which writes into the agent's chat
    // what became of the task: with or without an agent engine installed.
    const auto scoutHasWritten = [&] {
        const QJsonArray saved = QJsonDocument::fromJson(readFile(QStringLiteral("data/Velkin/chats.json"))).array();
        return std::any_of(saved.begin(), saved.end(), [](const QJsonValue& chat) {
            return chat[QStringLiteral("wozzle")][QStringLiteral("name")] == QStringLiteral("Skill Scout")
                && !chat[QStringLiteral("messages")].toArray().isEmpty();
        });
    };
    EXPECT_TRUE(runUntil(scoutHasWritten, 5s)) << readFile(QStringLiteral("data/Velkin/chats.json")).toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A desktop signed in to the account that stored one routine for an agent:
// it is due at the start of a minute far enough off for the sign-in to come
// first, on the program's clock (UTC), and the agent program is the fake one,
// which writes a report for the routine's task.
class VelkinRoutineTest : public VelkinNotchTest {
protected:
    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        const QString data = scratch.filePath(QStringLiteral("data/Velkin"));
        QDir().mkpath(data);
        QUuid scout;
        {
            SystemClock clock;
            SystemSleeper sleeper;
            ChatStore chats({ nullptr, clock, sleeper });
            scout = chats.createWozzle(
                WozzleProfile { .name = QStringLiteral("Report Scout"), .job = {}, .intro = {}, .suggestions = {},
                    .look = WozzleLook(1, WozzleHairStyle::Bob, 2, WozzleCharacter::PuffPal),
                    .folderPath = scratch.filePath(QStringLiteral("home/Report Scout")) },
                false);
            FileChatArchive(data).save(chats.chats());
        }
        environment.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        environment.insert(QStringLiteral("TESSARY_CODEX"), QStringLiteral(FAKE_CODEX));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        due = now.addSecs(60 - now.time().second()).addMSecs(-now.time().msec());
        if (now.secsTo(due) < 30)
            due = due.addSecs(60);
        const auto time = RoutineTime::make(due.time().hour(), due.time().minute());
        ASSERT_TRUE(time.has_value());
        Routine routine(QUuid::createUuid(), scout, MemoryRules::fingerprint(u"ada@example.com"),
            QStringLiteral("Morning report"), QStringLiteral("complete the morning report"),
            RoutineSchedule { RoutineSchedule::Daily { *time } }, now.addDays(-1));
        routine.nextRunAt = due;
        archive = std::make_unique<FileRoutineArchive>(data);
        archive->save({ routine });
        started = QRegularExpression(
            QStringLiteral("^Routine %1 started as task \\S+$").arg(UuidText::format(routine.id)));
        server->answer("POST", QStringLiteral("/v1/agent/tasks"),
            FakeAnswer::json(200, R"({"model":"model-7","region":"eu","limits":{}})"));
    }

    // The routine as the program stored it last.
    std::optional<Routine> stored() const
    {
        const QList<Routine> routines = archive->load();
        return routines.isEmpty() ? std::nullopt : std::optional(routines.first());
    }

    QByteArray chats() const { return readFile(QStringLiteral("data/Velkin/chats.json")); }

    // The agent's run went through: the server admitted it as a routine's,
    // the fake agent program wrote its report in the agent's folder, and its
    // answer landed in the agent's chat after the run's line.
    void expectTheReport(Velkin& velkin)
    {
        ASSERT_TRUE(runUntil([&] { return chats().contains("Here is the report."); }, 20s))
            << chats().toStdString() << velkin.log().join(u'\n').toStdString();
        EXPECT_TRUE(chats().contains("Morning report")) << "the run's line in the chat " << chats().toStdString();
        EXPECT_TRUE(QFile::exists(scratch.filePath(QStringLiteral("home/Report Scout/report.md"))));
        const QList<ReceivedRequest> requests = server->requests();
        EXPECT_TRUE(std::any_of(requests.begin(), requests.end(), [](const ReceivedRequest& request) {
            return request.path == u"/v1/agent/tasks" && request.body.contains("\"purpose\":\"routine\"");
        }));
        EXPECT_EQ(velkin.log().filter(started).size(), 1) << "one run";
    }

    QDateTime due;
    QRegularExpression started;
    std::unique_ptr<FileRoutineArchive> archive;
};

// A routine stored for the next minute runs its agent at that minute, no
// earlier and within the minute, and moves on to the same time the next day.
TEST_F(VelkinRoutineTest, ARoutineStoredForTheNextMinuteRunsItsAgentAtThatMinute)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_LT(QDateTime::currentDateTimeUtc(), due) << "signing in took past the routine's minute";

    ASSERT_TRUE(velkin->waitForLine(started, 120s));
    const QDateTime seen = QDateTime::currentDateTimeUtc();
    ASSERT_NO_FATAL_FAILURE(expectTheReport(*velkin));
    const auto routine = stored();
    ASSERT_TRUE(routine && routine->lastRunAt);
    EXPECT_GE(*routine->lastRunAt, due);
    EXPECT_LT(*routine->lastRunAt, due.addSecs(60));
    EXPECT_LE(*routine->lastRunAt, seen);
    EXPECT_EQ(routine->nextRunAt, due.addDays(1));
    EXPECT_EQ(routine->failuresInARow, 0);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Offline at its minute, the routine's run waits, which its chat and the
// routine file show, and starts as soon as the network comes back. The
// program's system bus is the session bus, where NetworkManager is the test's
// stand-in.
TEST_F(VelkinRoutineTest, ARoutineDueWhileOfflineRunsOnceTheNetworkComesBack)
{
    QDBusConnection connection = QDBusConnection::connectToBus(QString::fromUtf8(bus->address()), QStringLiteral("manager"));
    ASSERT_TRUE(connection.isConnected());
    NetworkManagerStandIn manager(connection, NetworkManagerStandIn::disconnected);
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QString::fromUtf8(bus->address()));

    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_LT(QDateTime::currentDateTimeUtc(), due) << "signing in took past the routine's minute";
    EXPECT_TRUE(velkin->log().contains(QStringLiteral("The network watch asks Qt's \"networkmanager\" network information.")))
        << velkin->log().join(u'\n').toStdString();

    const QByteArray waiting = RoutineCopy::waitingForInternet.toUtf8();
    ASSERT_TRUE(runUntil([&] { return chats().contains(waiting); }, 120s)) << chats().toStdString();
    auto routine = stored();
    ASSERT_TRUE(routine && routine->waitingSince);
    EXPECT_GE(*routine->waitingSince, due);
    EXPECT_FALSE(routine->lastRunAt.has_value());
    EXPECT_EQ(velkin->log().filter(started).size(), 0);

    // Run times are stored to the second.
    QDateTime back = QDateTime::currentDateTimeUtc();
    back = back.addMSecs(-back.time().msec());
    manager.setState(NetworkManagerStandIn::connectedGlobal);
    ASSERT_TRUE(velkin->waitForLine(started, 10s));
    ASSERT_NO_FATAL_FAILURE(expectTheReport(*velkin));
    EXPECT_FALSE(chats().contains(waiting)) << "the waiting line goes when the run starts";
    routine = stored();
    ASSERT_TRUE(routine && routine->lastRunAt);
    EXPECT_GE(*routine->lastRunAt, back);
    EXPECT_FALSE(routine->waitingSince.has_value());
    EXPECT_EQ(routine->nextRunAt, due.addDays(1));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

TEST(VelkinSnapshotTest, TheSnapshotSetsAreWrittenOffscreenAndAFailureSaysWhy)
{
    ensureCoreApplication();
    QTemporaryDir folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    {
        Velkin velkin({ QStringLiteral("--render-intro-snapshots"), folder.path() }, environment);
        // Over a hundred pictures take most of a minute on a busy machine.
        ASSERT_EQ(velkin.waitForExit(180s), 0);
        const QStringList written = velkin.output();
        // The intro card's twenty-five pictures, the permission panel's
        // twenty-seven, the tour's forty-two, the notch's sixteen, home's
        // forty-two (its suggestions' seven among them), the agent dock's
        // ten, the settings' twenty-four (home's settings page among them),
        // then the overlay's eight, each path printed once it is written.
        ASSERT_EQ(written.size(), 25 + 27 + 42 + 16 + 42 + 10 + 24 + 8) << written.join(u'\n').toStdString();
        EXPECT_TRUE(written.first().endsWith(u"/0-pieces.png")) << written.first().toStdString();
        EXPECT_TRUE(written[25].endsWith(u"/p0-intro.png")) << written[25].toStdString();
        EXPECT_TRUE(written[52].endsWith(u"/t0-showme.png")) << written[52].toStdString();
        EXPECT_TRUE(written[57].endsWith(u"/t1a-mic-idle.png")) << written[57].toStdString();
        EXPECT_TRUE(written[94].endsWith(u"/n1-listening.png")) << written[94].toStdString();
        EXPECT_TRUE(written[110].endsWith(u"/h10-listening-neck.png")) << written[110].toStdString();
        EXPECT_TRUE(written[138].endsWith(u"/h36-suggestions-row.png")) << written[138].toStdString();
        EXPECT_TRUE(written[146].endsWith(u"/h43-buddy-approval-card.png")) << written[146].toStdString();
        EXPECT_TRUE(written[152].endsWith(u"/d1-stack-two.png")) << written[152].toStdString();
        EXPECT_TRUE(written[162].endsWith(u"/s1-general.png")) << written[162].toStdString();
        for (const QString& path : std::as_const(written)) {
            EXPECT_TRUE(path.startsWith(folder.path())) << path.toStdString();
            EXPECT_GT(QFileInfo(path).size(), 0) << path.toStdString();
        }
    }
    QFile blocker(folder.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    Velkin failing({ QStringLiteral("--render-intro-snapshots"), blocker.fileName() + QStringLiteral("/sets") },
        environment);
    EXPECT_EQ(failing.waitForExit(60s), 1);
    const QStringList printed = failing.output();
    ASSERT_EQ(printed.size(), 1) << printed.join(u'\n').toStdString();
    EXPECT_TRUE(printed.first().startsWith(QStringLiteral("Snapshots failed: "))) << printed.first().toStdString();
}

} // namespace
} // namespace velkin
