#include "VelkinProgramTest.h"

#include "ControlCensus.h"

#include "Connectors/ConnectorStore.h"
#include "Connectors/InMemoryConnectorSecrets.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Integrations/AppApprovalPlacement.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Input/ShortcutHints.h"
#include "Core/Presence/DockCopy.h"
#include "Home/Dock/WozzleDockController.h"
#include "TessaryApp/DesktopOpenerCopy.h"
#include "TestSupport/ModelServiceStream.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/WindowManager.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <csignal>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A signed-in desktop whose one agent sits in the dock with a report it
// wrote earlier in its folder; the agent program is the scripted one, which
// acts out the task that its prompt's first word names.
class VelkinDockTest : public VelkinNotchTest {
protected:
    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        folder = scratch.filePath(QStringLiteral("home/Report Scout"));
        QDir().mkpath(folder);
        writeFile(QStringLiteral("home/Report Scout/report.md"), "# Report\n");
        const QString data = scratch.filePath(QStringLiteral("data/Velkin"));
        QDir().mkpath(data);
        SystemClock clock;
        SystemSleeper sleeper;
        ChatStore chats({ nullptr, clock, sleeper });
        scout = chats.createWozzle(WozzleProfile { .name = QStringLiteral("Report Scout"),
                                       .job = QStringLiteral("Writes the morning report."), .intro = {}, .suggestions = {},
                                       .look = WozzleLook(1, WozzleHairStyle::Bob, 2, WozzleCharacter::PuffPal),
                                       .folderPath = folder },
            false);
        chats.dock(scout);
        chats.appendWozzleUser(QStringLiteral("complete the morning report"), scout);
        const QUuid run = chats.beginWork(scout, QStringLiteral("task-0"), std::nullopt);
        chats.finishWork(run, scout, QStringLiteral("Here is the report."), [](WozzleWork& work) {
            work.state = WozzleWork::State::Done;
            work.files = { WozzleFile(QStringLiteral("report.md")) };
        });
        FileChatArchive(data).save(chats.chats());

        environment.insert(QStringLiteral("TESSARY_CODEX"), QStringLiteral(FAKE_CODEX));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        server->answer("POST", QStringLiteral("/v1/agent/tasks"),
            FakeAnswer::json(200, R"({"model":"model-7","region":"eu","limits":{}})"));
    }

    void TearDown() override
    {
        velkin.reset();
        // Whatever a failed test left of the agent program's group goes too.
        if (const int group = backgroundGroup(); group > 0)
            ::kill(-group, SIGKILL);
        VelkinNotchTest::TearDown();
    }

    // The process group of the agent program's "background" task, once it
    // has told it.
    int backgroundGroup() const
    {
        return QJsonDocument::fromJson(readFile(QStringLiteral("home/Report Scout/background.json")))[QStringLiteral("group")]
            .toInt();
    }

    void launchSignedIn()
    {
        velkin = launch();
        ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
        reader = std::make_unique<ScreenReader>(*bus, velkin->pid());
    }

    // The dock's two windows share a title: the column is the narrow one.
    QRect dockWindow(bool card) const
    {
        for (const QRect& frame : XWindows::shownFrames(*display, QStringLiteral("Velkin agent dock"))) {
            if ((frame.width() > 100 * scale) == card)
                return frame;
        }
        return {};
    }

    // The centre of the one face: 41 points below the top of the column's
    // work area, which the column's frame starts 8.5 points below.
    QPoint face() const { return faceIn(dockWindow(false)); }

    QPoint faceIn(const QRect& column) const
    {
        return QPoint(column.left() + int(33 * scale), column.top() + int(33 * scale));
    }

    // Points at the face, where the column is found: a look at the dock's
    // windows while the card comes can miss it, and the pointer sent to the
    // screen's corner instead closes the card that just opened.
    void pointAtFace() const
    {
        if (const QRect column = dockWindow(false); !column.isEmpty())
            pointAt(faceIn(column));
    }

    // Points at the face until its card shows what `shows` looks for.
    bool cardShows(const std::function<bool(const QList<ShownText>&)>& shows, std::chrono::milliseconds limit = 20s)
    {
        pointAtFace();
        return runUntil([&] {
            const QRect card = dockWindow(true);
            if (card.isEmpty()) {
                pointAtFace();
                return false;
            }
            last = reader->texts(card);
            return shows(last);
        }, limit);
    }

    // Where the bus says the controls that read `text` are, on the whole screen.
    QList<QRect> framesOf(const QString& text) const
    {
        QList<QRect> frames;
        for (const ShownText& shown : reader->texts(QRect(QPoint(), screenSize))) {
            if (shown.text == text)
                frames.append(shown.frame);
        }
        return frames;
    }

    static bool has(const QList<ShownText>& shown, const QString& text)
    {
        return std::any_of(shown.begin(), shown.end(), [&](const ShownText& item) { return item.text == text; });
    }

    void click(QPoint point) const
    {
        pointAt(point);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    }

    // The open card's "Show me", below its files and above its reply row,
    // looked for until the card shows it: a card that has just changed its
    // state may still be fading in or laying out; empty when it never shows,
    // with what the card showed last in `last`.
    QRect showMe()
    {
        QRect button;
        runUntil([&] {
            last = reader->texts(dockWindow(true));
            for (const ShownText& shown : last) {
                if (shown.text == DockCopy::showMe)
                    button = shown.frame;
            }
            return !button.isEmpty();
        }, 10s);
        return button;
    }

    // Types a reply into the open card's field and sends it with Return,
    // once the click into the field has given the card's window the
    // keyboard.
    void reply(const QString& text)
    {
        // Once "Show me" keeps still: a card that opened under the pointer
        // grows into place, and a field found beside the button a moment
        // before lies elsewhere then.
        const QRect button = settledButtonFrame(*reader, DockCopy::showMe.toString(), [&] { return dockWindow(true); }, screenSize);
        ASSERT_FALSE(button.isEmpty()) << texts(reader->texts(dockWindow(true)));
        // The field lies right of the 28-point microphone, in the row 10
        // points below "Show me". A click that did not give the card's
        // window the keyboard is made again.
        const QPoint field(button.left() + 28 + 8 + 60, button.bottom() + 10 + 14);
        const auto cardWindow = [&] {
            QString card;
            for (const QString& window : XWindows::shown(*display, QStringLiteral("Velkin agent dock"))) {
                if (XWindows::frame(*display, window).width() > 100)
                    card = window;
            }
            return card;
        };
        QString card;
        QElapsedTimer clicked;
        ASSERT_TRUE(runUntil([&] {
            if (!clicked.isValid() || clicked.hasExpired(2000)) {
                click(field);
                clicked.start();
            }
            card = cardWindow();
            return !card.isEmpty() && XWindows::focused(*display) == card;
        }, 15s)) << "the card's window " << card.toStdString() << " has not the keyboard, window "
                 << XWindows::focused(*display).toStdString() << " has, after clicks at " << ::testing::PrintToString(field)
                 << " beside Show me at " << ::testing::PrintToString(button) << "; the dock shows "
                 << ::testing::PrintToString(XWindows::shownFrames(*display, QStringLiteral("Velkin agent dock")));
        // The window has the keyboard a moment before its field does.
        QTest::qWait(TestTime::milliseconds(300ms));
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text });
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    }

    // The agent program's runs so far, one record each: its arguments, its
    // process and its prompt.
    QList<QJsonObject> runs() const
    {
        QList<QJsonObject> records;
        for (const QByteArray& line : readFile(QStringLiteral("home/Report Scout/.fake-codex-args")).split('\n')) {
            if (!line.isEmpty())
                records.append(QJsonDocument::fromJson(line).object());
        }
        return records;
    }

    QByteArray chats() const { return readFile(QStringLiteral("data/Velkin/chats.json")); }

    QString log() { return velkin->log().join(u'\n'); }

    // The desktop's scale, which the X server's pixels are the multiple of
    // Qt's logical ones by.
    double scale = 1;
    QString folder;
    QUuid scout;
    std::unique_ptr<Velkin> velkin;
    std::unique_ptr<ScreenReader> reader;
    QList<ShownText> last;
};

// The dock on a 3840 x 2160 display at a scale above 1, as a desktop sets it
// (Xft.dpi), under Xfwm4 with its compositor on.
class VelkinDockScaleTest : public VelkinDockTest, public testing::WithParamInterface<double> {
protected:
    VelkinDockScaleTest()
    {
        screenSize = QSize(3840, 2160);
        scale = GetParam();
    }

    void SetUp() override
    {
        VelkinDockTest::SetUp();
        if (IsSkipped())
            return;
        try {
            display->setScale(scale);
            manager = std::make_unique<WindowManager>(*display, WindowManagerKind::Xfwm4Composited);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    std::unique_ptr<WindowManager> manager;
};

// From its card in the dock: the agent's earlier report opens through the
// desktop's opener; a task typed into the card runs, its progress line
// showing on the card until it is done; a run that ends on a question shows
// it numbered, and the answer typed into the card goes to the agent program
// in the same thread.
TEST_F(VelkinDockTest, AnAgentsCardOpensItsFileRunsATaskAndTakesTheAnswerToItsQuestion)
{
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    ASSERT_TRUE(runUntil([&] { return !dockWindow(false).isEmpty(); })) << log().toStdString();
    // The face is drawn where the column holds it (the screen around is
    // black).
    const XScreenReader screen(*display);
    int drawn = 0;
    for (int dx = -8; dx <= 8; dx += 4) {
        for (int dy = -8; dy <= 8; dy += 4)
            drawn += screen.pixel(face() + QPoint(dx, dy)) != 0 ? 1 : 0;
    }
    EXPECT_GT(drawn, 20) << ::testing::PrintToString(dockWindow(false));
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) {
        return has(shown, QStringLiteral("Report Scout")) && has(shown, QStringLiteral("Done"))
            && has(shown, QStringLiteral("Here is the report."));
    })) << texts(last) << log().toStdString();

    // The report's card is the pile's one, 44 points high, 12 above "Show me".
    const QRect button = showMe();
    ASSERT_FALSE(button.isEmpty()) << texts(last);
    click(QPoint(button.left() + 15, button.top() - 12 - 22));
    const QByteArray report = QUrl::fromLocalFile(folder + QStringLiteral("/report.md")).toEncoded();
    EXPECT_TRUE(runUntil([&] { return readFile(QStringLiteral("opened")).contains(report); }, 10s))
        << readFile(QStringLiteral("opened")).toStdString() << log().toStdString();

    // A task from the card: the agent works, its progress line on the card.
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) { return has(shown, QStringLiteral("Done")); }));
    ASSERT_NO_FATAL_FAILURE(reply(QStringLiteral("wait for the go-ahead")));
    EXPECT_TRUE(cardShows([](const QList<ShownText>& shown) {
        return has(shown, QStringLiteral("Working")) && has(shown, QStringLiteral("Running sleep"));
    })) << texts(last) << log().toStdString();
    writeFile(QStringLiteral("home/Report Scout/release"), {});
    EXPECT_TRUE(cardShows([](const QList<ShownText>& shown) {
        return has(shown, QStringLiteral("Done")) && has(shown, QStringLiteral("Released."));
    })) << texts(last) << log().toStdString();

    // A run that ends on a question; the answer resumes its thread.
    ASSERT_NO_FATAL_FAILURE(reply(QStringLiteral("ask me first")));
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) {
        return has(shown, QStringLiteral("Has questions"))
            && has(shown, QStringLiteral("1. Which day should the report cover?"));
    })) << texts(last) << log().toStdString();
    const QJsonObject asking = runs().value(runs().size() - 1);
    ASSERT_NO_FATAL_FAILURE(reply(QStringLiteral("complete it for Tuesday")));
    ASSERT_TRUE(runUntil([&] { return runs().size() == 3; }, 10s)) << log().toStdString();
    const QJsonObject answered = runs().last();
    EXPECT_TRUE(answered[QStringLiteral("prompt")].toString().contains(QStringLiteral("complete it for Tuesday")));
    const QJsonArray arguments = answered[QStringLiteral("args")].toArray();
    EXPECT_TRUE(arguments.contains(QStringLiteral("resume")));
    EXPECT_TRUE(arguments.contains(QStringLiteral("thread-%1").arg(asking[QStringLiteral("pid")].toInt())))
        << QJsonDocument(arguments).toJson().toStdString();
    EXPECT_TRUE(cardShows([](const QList<ShownText>& shown) {
        return has(shown, QStringLiteral("Done")) && has(shown, QStringLiteral("Here is the report."));
    })) << texts(last);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// With its card open beside it, a click on a working agent's face (on its
// middle and below it, level with the card's header) leaves the agent in the
// dock and its run going on to its end, seen on the card; the card's close
// cross then takes the agent out of the dock.
TEST_F(VelkinDockTest, AClickOnAFaceKeepsItsAgentDockedOnlyTheCardsCrossDismissesIt)
{
    // As on the user's desktop, whose window manager composites and stacks
    // the card's window, raised last, over the column's.
    std::unique_ptr<WindowManager> manager;
    try {
        manager = std::make_unique<WindowManager>(*display, WindowManagerKind::Xfwm4Composited);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) { return has(shown, QStringLiteral("Done")); }))
        << texts(last) << log().toStdString();
    ASSERT_NO_FATAL_FAILURE(reply(QStringLiteral("wait for the go-ahead")));
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) {
        return has(shown, QStringLiteral("Working")) && has(shown, QStringLiteral("Running sleep"));
    })) << texts(last) << log().toStdString();

    // The card opens again under the pointer resting on the face, once the
    // run has nothing more to show for a while.
    pointAt(QPoint(200, 600));
    ASSERT_TRUE(runUntil([&] { return dockWindow(true).isEmpty(); }, 10s)) << "the card stayed";
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) { return has(shown, QStringLiteral("Working")); }))
        << texts(last);
    const QRect card = dockWindow(true);
    for (const QPoint& at : { face(), face() + QPoint(0, 10) })
        click(at);
    writeFile(QStringLiteral("home/Report Scout/release"), {});
    EXPECT_TRUE(runUntil([&] { return chats().contains("\"text\":\"Released.\""); }, 20s)) << log().toStdString();
    ASSERT_FALSE(dockWindow(false).isEmpty()) << "a click on the face took the agent out of the dock";
    EXPECT_TRUE(cardShows([](const QList<ShownText>& shown) {
        return has(shown, QStringLiteral("Done")) && has(shown, QStringLiteral("Released."));
    })) << texts(last) << log().toStdString();
    // The card's window holds a clear margin around the card, which takes no click.
    const int margin = int(WozzleDockController::cardMargin);
    EXPECT_FALSE(card.adjusted(margin, margin, -margin, -margin).intersects(dockWindow(false)))
        << ::testing::PrintToString(card) << " lies over the column " << ::testing::PrintToString(dockWindow(false));

    QRect cross;
    for (const ShownText& shown : last) {
        if (shown.isButton && shown.text == DockCopy::dismiss)
            cross = shown.frame;
    }
    ASSERT_FALSE(cross.isEmpty()) << texts(last);
    click(cross.center());
    EXPECT_TRUE(runUntil([&] { return dockWindow(false).isEmpty(); }, 10s)) << "the cross left the agent docked";
    EXPECT_TRUE(runUntil([&] { return !chats().contains("\"dockedAt\""); }, 10s)) << chats().toStdString();
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The processes whose group is `group`, read from /proc.
QList<int> processesOf(int group)
{
    QList<int> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const int pid = entry.toInt(&isProcess);
        if (!isProcess)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // The command may hold spaces: the fields that follow start after
        // its closing bracket (state, parent, group).
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toInt() == group)
            found.append(pid);
    }
    return found;
}

// A screen reader finds the agent's face in the dock's column as a button
// named by the agent and how its work stands, and its press alone opens the
// agent's card, which stays open while the pointer is elsewhere; the column
// and the card read without a fault.
TEST_F(VelkinDockTest, AScreenReadersPressOnAFaceOpensItsCard)
{
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    ASSERT_TRUE(runUntil([&] { return !dockWindow(false).isEmpty(); })) << log().toStdString();
    pointAt(QPoint(200, 600));
    ControlCensus census(*bus, velkin->pid());
    const QString dock = QStringLiteral("Velkin agent dock");
    const QString name = QStringLiteral("Report Scout, done");
    std::optional<CensusControl> face;
    ASSERT_TRUE(runUntil([&] {
        for (const WindowCensus& window : census.windows(dock)) {
            if (const auto found = window.find(QStringLiteral("AXButton"), name))
                face = found;
        }
        return face.has_value();
    }, 20s)) << name.toStdString() << " is not among\n" << censusRules::listing(census.windows(dock));
    EXPECT_TRUE(dockWindow(true).isEmpty()) << "a card is open before the press";

    ASSERT_TRUE(census.press(*face));
    ASSERT_TRUE(runUntil([&] {
        const QRect card = dockWindow(true);
        last = card.isEmpty() ? QList<ShownText>() : reader->texts(card);
        return has(last, QStringLiteral("Report Scout")) && has(last, QStringLiteral("Here is the report."));
    }, 10s)) << texts(last) << log().toStdString();
    // Well past the moment a card closes once the pointer has left it.
    QTest::qWait(TestTime::milliseconds(1500ms));
    EXPECT_FALSE(dockWindow(true).isEmpty()) << "the card closed with the pointer away";
    const QList<WindowCensus> windows = census.windows(dock);
    EXPECT_EQ(windows.size(), 2) << censusRules::listing(windows);
    for (const WindowCensus& window : windows)
        EXPECT_EQ(window.faults, QStringList()) << censusRules::listing(windows);
}

// The dock under a window manager, worked with the keyboard alone.
class VelkinDockKeysTest : public VelkinDockTest {
protected:
    void SetUp() override
    {
        VelkinDockTest::SetUp();
        if (IsSkipped())
            return;
        try {
            manager = std::make_unique<WindowManager>(*display, managerKind());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    // Home opened with its shortcut beside the dock, the pointer away from
    // both; its window.
    QString openHomeBesideTheDock()
    {
        launchSignedIn();
        if (HasFatalFailure())
            return {};
        EXPECT_TRUE(runUntil([&] { return !dockWindow(false).isEmpty(); })) << log().toStdString();
        EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
        pointAt(QPoint(200, 600));
        return openHomeWithShortcut(*velkin);
    }

    // The census of the dock's window that holds the control of that role
    // and name.
    WindowCensus dockWindowWith(ControlCensus& census, const QString& role, const QString& name)
    {
        for (const WindowCensus& window : census.windows(QStringLiteral("Velkin agent dock"))) {
            if (window.find(role, name))
                return window;
        }
        return {};
    }

    virtual WindowManagerKind managerKind() const { return WindowManagerKind::Openbox; }

    std::unique_ptr<WindowManager> manager;
};

// The dock's keys under each window manager, twm's keyboard following the
// pointer among them.
class VelkinDockKeysUnderWindowManagersTest : public VelkinDockKeysTest, public testing::WithParamInterface<WindowManagerKind> {
protected:
    WindowManagerKind managerKind() const override { return GetParam(); }
};

// The column and the open card take the pointer over everything they draw:
// the face opens its card under the pointer, and a click on the card's
// "Show me", where the accessibility bus says it is, opens the agent's chat
// in home.
TEST_P(VelkinDockScaleTest, TheFaceAndTheCardsShowMeTakeThePointerWhereTheyAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    const std::string at = " at scale " + std::to_string(scale);
    expectInputWhereDrawn(*display, "the dock's column" + at, [&] {
        for (const QString& window : XWindows::shown(*display, QStringLiteral("Velkin agent dock"))) {
            if (XWindows::frame(*display, window).width() <= 100 * scale)
                return window;
        }
        return QString();
    });
    ASSERT_TRUE(runUntil([&] {
        pointAtFace();
        return !dockWindow(true).isEmpty();
    }, 20s)) << "the card did not open under the pointer on the face at " << ::testing::PrintToString(face())
             << "; the dock shows " << ::testing::PrintToString(XWindows::shownFrames(*display, QStringLiteral("Velkin agent dock")));
    const QRect button = settledButtonFrame(*reader, DockCopy::showMe.toString(), [&] { return dockWindow(true); }, screenSize);
    EXPECT_FALSE(button.isEmpty()) << "the accessibility bus has no Show me keeping still inside the card "
                                   << ::testing::PrintToString(dockWindow(true)) << ": " << texts(reader->texts(QRect(QPoint(), screenSize)))
                                   << "; the dock shows " << ::testing::PrintToString(XWindows::shownFrames(*display, QStringLiteral("Velkin agent dock")))
                                   << ", its face now at " << ::testing::PrintToString(face()) << ", the pointer at "
                                   << display->run(QStringLiteral("xdotool"), { QStringLiteral("getmouselocation") }).trimmed().toStdString()
                                   << ", Show me at "
                                   << ::testing::PrintToString(framesOf(DockCopy::showMe.toString()));
    expectInputWhereDrawn(*display, "the agent's card" + at, [&] {
        for (const QString& window : XWindows::shown(*display, QStringLiteral("Velkin agent dock"))) {
            if (XWindows::frame(*display, window).width() > 100 * scale)
                return window;
        }
        return QString();
    });
    ASSERT_FALSE(button.isEmpty());
    click(button.center());
    EXPECT_TRUE(velkin->waitForLine(homeOpened, 10s)) << "a click on Show me at " << ::testing::PrintToString(button);
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// F6 in home brings the keyboard to the agent's face, and Tab reaches every
// control of the dock; Return opens the face's card with the keyboard on
// "Show me", and Tab reaches each of the card's controls; Escape closes the
// card and gives the face the keyboard, and Escape there gives it back to
// home. Opened again, the card takes a reply typed into its field.
TEST_F(VelkinDockKeysTest, AnAgentsCardIsWorkedByKeysAlone)
{
    const QString home = openHomeBesideTheDock();
    ASSERT_FALSE(home.isEmpty());
    ControlCensus census(*bus, velkin->pid());
    const QString face = censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Report Scout, done"));
    const QString showMe = censusRules::described(QStringLiteral("AXButton"), DockCopy::showMe.toString());

    // The faces and the card, each gone round with Tab.
    const auto roundOf = [&](const QString& start) {
        const QStringList round = tabRound(census, *display, QStringLiteral("Tab"));
        const WindowCensus window = dockWindowWith(census, start.section(u' ', 0, 0), start.section(u'\'', 1, 1));
        EXPECT_EQ(window.faults, QStringList()) << censusRules::listing({ window });
        EXPECT_EQ(censusRules::unreachableFaults(window, round), QStringList())
            << "Tab went through " << round.join(QStringLiteral(", ")).toStdString();
    };
    pressKey(*display, QStringLiteral("F6"));
    ASSERT_TRUE(runUntil([&] { return census.focused() == face; }, 10s)) << census.focused().toStdString();
    roundOf(face);
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), QStringLiteral("Report Scout, done")));
    pressKey(*display, QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return census.focused() == showMe; }, 10s)) << census.focused().toStdString();
    roundOf(showMe);
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), DockCopy::showMe.toString()));
    pressKey(*display, QStringLiteral("Escape"));
    EXPECT_TRUE(runUntil([&] { return census.focused() == face && dockWindow(true).isEmpty(); }, 10s))
        << census.focused().toStdString();
    pressKey(*display, QStringLiteral("Escape"));
    EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == home; }, 10s))
        << "the keyboard is on " << XWindows::focused(*display).toStdString() << ", home is " << home.toStdString();

    // A reply typed into the card goes to the agent.
    pressKey(*display, QStringLiteral("F6"));
    ASSERT_TRUE(runUntil([&] { return census.focused() == face; }, 10s)) << census.focused().toStdString();
    pressKey(*display, QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return census.focused() == showMe; }, 10s)) << census.focused().toStdString();
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXTextArea"), QStringLiteral("Reply to Report Scout…")));
    display->run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                                QStringLiteral("complete the evening report") });
    pressKey(*display, QStringLiteral("Return"));
    EXPECT_TRUE(runUntil([&] {
        const QList<QJsonObject> started = runs();
        return !started.isEmpty() && started.last()[QStringLiteral("prompt")].toString().contains(u"evening report");
    }, 20s)) << log().toStdString();
}

// One Return on the agent's face opens its card with the keyboard on "Show
// me", every time: ten times over, each card closed again with Escape, which
// gives the face the keyboard, and home given it back with a second Escape.
TEST_P(VelkinDockKeysUnderWindowManagersTest, OneReturnOnTheFaceOpensTheCardEveryTime)
{
    const QString home = openHomeBesideTheDock();
    ASSERT_FALSE(home.isEmpty());
    ControlCensus census(*bus, velkin->pid());
    const QString face = censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Report Scout, done"));
    const QString showMe = censusRules::described(QStringLiteral("AXButton"), DockCopy::showMe.toString());
    QStringList missed;
    for (int round = 1; round <= 10; ++round) {
        pressKey(*display, QStringLiteral("F6"));
        // Under twm the first key home takes after its shortcut opened it
        // can be lost, which is not what this test looks at: F6 once more.
        if (round == 1 && !waitUntil([&] { return census.focused() == face; }, 5s))
            pressKey(*display, QStringLiteral("F6"));
        ASSERT_TRUE(runUntil([&] { return census.focused() == face; }, 10s)) << "round " << round << ": " << census.focused().toStdString();
        pressKey(*display, QStringLiteral("Return"));
        if (!waitUntil([&] { return census.focused() == showMe; }, 5s)) {
            missed.append(QStringLiteral("round %1: the keyboard on %2, the card %3").arg(round).arg(census.focused(),
                dockWindow(true).isEmpty() ? QStringLiteral("shut") : QStringLiteral("open")));
            pressKey(*display, QStringLiteral("Return"));
            ASSERT_TRUE(runUntil([&] { return census.focused() == showMe; }, 10s)) << census.focused().toStdString();
        }
        pressKey(*display, QStringLiteral("Escape"));
        ASSERT_TRUE(runUntil([&] { return census.focused() == face && dockWindow(true).isEmpty(); }, 10s))
            << "round " << round << ": " << census.focused().toStdString();
        pressKey(*display, QStringLiteral("Escape"));
        ASSERT_TRUE(runUntil([&] { return XWindows::focused(*display) == home; }, 10s))
            << "round " << round << ": the keyboard is on " << XWindows::focused(*display).toStdString();
    }
    EXPECT_EQ(missed, QStringList()) << log().toStdString();
}

// An agent at work, its chat reached from the dock by keys alone, home open
// before: Return on the card's "Show me" opens the chat with the keyboard on
// its composer, where a screen reader hears it. Return in the field while
// the agent works keeps the draft, and the line under the field and the
// field itself say why; Return on Stop ends the run, and the keyboard goes
// on to Send, which the kept draft leaves pressable.
TEST_F(VelkinDockKeysTest, AWorkingAgentsChatIsReachedAndStoppedByKeysAlone)
{
    // The agent set to work from its card, its card gone again.
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) { return has(shown, QStringLiteral("Done")); }))
        << texts(last) << log().toStdString();
    ASSERT_NO_FATAL_FAILURE(reply(QStringLiteral("background server please")));
    ASSERT_TRUE(runUntil([&] { return backgroundGroup() > 0; }, 20s)) << log().toStdString();
    const qsizetype started = runs().size();
    pointAt(QPoint(200, 600));
    ASSERT_TRUE(runUntil([&] { return dockWindow(true).isEmpty(); }, 10s)) << "the card stays";
    const QString home = openHomeWithShortcut(*velkin);
    ASSERT_FALSE(home.isEmpty());
    ControlCensus census(*bus, velkin->pid());
    const QString showMe = censusRules::described(QStringLiteral("AXButton"), DockCopy::showMe.toString());
    pressKey(*display, QStringLiteral("F6"));
    ASSERT_TRUE(runUntil([&] { return census.focused().startsWith(u"AXButton 'Report Scout"); }, 10s))
        << census.focused().toStdString();
    pressKey(*display, QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return census.focused() == showMe; }, 10s)) << census.focused().toStdString();

    // Show me: the chat in home, the keyboard on its composer.
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), DockCopy::showMe.toString()));
    pressKey(*display, QStringLiteral("Return"));
    const QString talk = censusRules::described(QStringLiteral("AXButton"),
        ShortcutHints::talkPill(ShortcutBinding::standard(ShortcutAction::PushToTalk)));
    EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == home && census.focused() == talk; }, 10s))
        << "the keyboard is on window " << XWindows::focused(*display).toStdString() << " (home is " << home.toStdString()
        << "), on " << census.focused().toStdString();
    const QString notch = QStringLiteral("Velkin notch");
    ASSERT_TRUE(runUntil([&] {
        return census.windows(notch).value(0).find(QStringLiteral("AXButton"), QStringLiteral("Stop")).has_value()
            || census.windows(notch).value(0).find(QStringLiteral("AXButton"), QStringLiteral("Type...")).has_value();
    }, 10s)) << censusRules::listing(census.windows(notch));

    // Return keeps the draft while the agent works, and says why.
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), QStringLiteral("Type..."))) << census.focused().toStdString();
    pressKey(*display, QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return census.focused().startsWith(u"AXTextArea"); }, 10s)) << census.focused().toStdString();
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("and the weather") });
    pressKey(*display, QStringLiteral("Return"));
    const QString why = QStringLiteral("Report Scout is working · Return sends when it's done");
    std::optional<CensusControl> field;
    EXPECT_TRUE(runUntil([&] {
        const WindowCensus shown = census.windows(notch).value(0);
        for (const CensusControl& control : shown.controls) {
            if (control.role == u"AXTextArea")
                field = control;
        }
        return field && field->value == u"and the weather" && shown.reads(why) && shown.words.contains(why);
    }, 10s)) << "the field holds " << (field ? field->value.value_or(QString()) : QStringLiteral("(none)")).toStdString()
             << "; the bus reads\n" << census.windows(notch).value(0).words.join(u'\n').toStdString();
    EXPECT_EQ(runs().size(), started) << "the draft went to the working agent";

    // Stop, by Return: the run ends, the keyboard goes on to Send.
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), QStringLiteral("Stop"))) << census.focused().toStdString();
    pressKey(*display, QStringLiteral("Return"));
    EXPECT_TRUE(runUntil([&] { return processesOf(backgroundGroup()).isEmpty(); }, 20s))
        << ::testing::PrintToString(processesOf(backgroundGroup()));
    const QString send = censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Send"));
    EXPECT_TRUE(runUntil([&] { return census.focused() == send; }, 10s)) << census.focused().toStdString();
    pressKey(*display, QStringLiteral("shift+Tab"));
    EXPECT_TRUE(runUntil([&] { return census.focused().startsWith(u"AXTextArea"); }, 5s)) << census.focused().toStdString();
}

// A task from the card starts a program that leaves a server running in its
// group; the card's "Show me" opens the agent's chat in home, where the stop
// button of the composer's text form ends the run, its program and every
// process of its group, and the card then says so.
TEST_F(VelkinDockTest, StopInTheAgentsChatEndsTheRunAndItsProcessGroup)
{
    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) { return has(shown, QStringLiteral("Done")); }))
        << texts(last) << log().toStdString();
    ASSERT_NO_FATAL_FAILURE(reply(QStringLiteral("background server please")));
    const auto group = [this] { return backgroundGroup(); };
    ASSERT_TRUE(runUntil([&] { return group() > 0; }, 20s)) << log().toStdString();
    ASSERT_GE(processesOf(group()).size(), 2) << "the program and its server";
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) { return has(shown, QStringLiteral("Working")); }))
        << texts(last);

    const QRect button = showMe();
    ASSERT_FALSE(button.isEmpty()) << texts(last);
    click(button.center());
    ASSERT_TRUE(velkin->waitForLine(homeOpened, 10s));
    // Home's body fills the bottom of the notch window once it has grown
    // (read again at each look, while it may still grow); the page column
    // lies right of the sidebar, and its type pill, right of the talk pill,
    // opens the text form.
    QRect body;
    const auto look = [&] {
        const QRect frame = notchFrame();
        body = QRect(frame.left(), frame.bottom() + 1 - int(HomeLayout::bodySize.height()), frame.width(),
            int(HomeLayout::bodySize.height()));
        return frame.height() >= HomeLayout::bodySize.height();
    };
    ASSERT_TRUE(runUntil(look, 10s)) << ::testing::PrintToString(notchFrame());
    const auto typePill = [&] {
        return QPoint(body.left() + int(HomeLayout::sidebarWidth + HomeLayout::composerLeading
                              + HomeLayout::talkPillSize.width() + HomeLayout::composerGap
                              + HomeLayout::typePillSize.width() / 2),
            body.bottom() - int(HomeLayout::composerBottom + 2 * HomeLayout::talkPillSize.height() / 3));
    };
    // The stop button at the right end of the text form's field box, as a
    // screen reader finds it. Until it shows, the type pill is clicked again
    // every few seconds (home may still have been growing; once the text
    // form shows, such a click lands in its field); a click on the button
    // that did not take is made again.
    const auto stopButton = [&] {
        for (const ShownText& shown : reader->texts(body)) {
            if (shown.isButton && shown.text == u"Stop")
                return shown.frame;
        }
        return QRect();
    };
    QElapsedTimer clicked;
    EXPECT_TRUE(runUntil([&] {
        if (clicked.isValid() && !clicked.hasExpired(3000))
            return processesOf(group()).isEmpty();
        look();
        const QRect stop = stopButton();
        click(stop.isEmpty() ? typePill() : stop.center());
        clicked.start();
        return false;
    }, 40s)) << ::testing::PrintToString(processesOf(group())) << log().toStdString();
    EXPECT_TRUE(runUntil([&] { return chats().contains("\"stoppedByUser\":true"); }, 10s)) << chats().toStdString();
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// On a desktop where no application opens the agent's report, its card's
// file, opened, says so instead of being handed to the desktop's opener
// (which finds no method and tells nothing), and offers the file's folder.
TEST_F(VelkinDockTest, AFileThatNothingOnTheDesktopOpensIsToldOfWithItsFolderOffered)
{
    // The desktop's data without its applications: the file types are known,
    // and nothing opens them. Files go to the desktop's real opener too.
    ASSERT_TRUE(QDir(scratch.filePath(QStringLiteral("data/applications"))).removeRecursively());
    const QString desktopData = scratch.filePath(QStringLiteral("desktop-data"));
    ASSERT_TRUE(QDir().mkpath(desktopData));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/mime"), desktopData + QStringLiteral("/mime")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), desktopData);
    writeFile(QStringLiteral("bin/xdg-open"),
        "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + scratch.filePath(QStringLiteral("opened")).toUtf8()
            + "\"\ncase \"$1\" in file:*) exec /usr/bin/xdg-open \"$1\" ;; esac\n");

    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) { return has(shown, QStringLiteral("Here is the report.")); }))
        << texts(last) << log().toStdString();
    const QRect button = showMe();
    ASSERT_FALSE(button.isEmpty()) << texts(last);
    const QRect screen(QPoint(), screenSize);
    const QString showFolder = DesktopOpenerCopy::openFolder.toString();
    const auto told = [&] {
        const QList<ShownText> shown = reader->texts(screen);
        return has(shown, DesktopOpenerCopy::title(QStringLiteral("report.md")))
            && has(shown, DesktopOpenerCopy::message(QStringLiteral("Markdown document")))
            && has(shown, showFolder);
    };
    click(QPoint(button.left() + 15, button.top() - 12 - 22));
    EXPECT_TRUE(runUntil(told, 20s)) << texts(reader->texts(screen)) << log().toStdString();
    const QByteArray report = QUrl::fromLocalFile(folder + QStringLiteral("/report.md")).toEncoded();
    EXPECT_FALSE(readFile(QStringLiteral("opened")).contains(report)) << "handed to the desktop's opener";

    ASSERT_TRUE(reader->press(showFolder, screen));
    const QByteArray folderLink = QUrl::fromLocalFile(folder).toEncoded();
    EXPECT_TRUE(runUntil([&] { return readFile(QStringLiteral("opened")).split('\n').contains(folderLink); }, 10s))
        << readFile(QStringLiteral("opened")).toStdString() << log().toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The pinned agent program that scripts/install-deps puts in the build
// folder, with the fake server as its model service: a task typed into the
// card is seen working on the card until the model's answer comes, and the
// finished card shows the answer and the file the agent made.
TEST_F(VelkinDockTest, TheRealAgentProgramsRunIsSeenInTheDockFromStartToTheFinishedCard)
{
    const QString codex = QStringLiteral(VELKIN_CODEX);
    if (!QFileInfo(codex).isExecutable())
        GTEST_SKIP() << "the agent program is not installed at " << codex.toStdString()
                     << " (scripts/install-deps installs it)";
    environment.insert(QStringLiteral("TESSARY_CODEX"), codex);
    // The answer comes a while after the response opens, so that the card is
    // seen working; by then the agent has written its file.
    server->onRequest = [this](const ReceivedRequest& request) {
        if (request.path != u"/v1/agent/responses")
            return;
        writeFile(QStringLiteral("home/Report Scout/notes.md"), "# Notes\n");
        server->answer("POST", QStringLiteral("/v1/agent/responses"),
            modelServiceStream(modelServiceMessage(QStringLiteral("The notes are ready.\n[FILE: notes.md]")), 1, 3s));
    };

    ASSERT_NO_FATAL_FAILURE(launchSignedIn());
    ASSERT_TRUE(cardShows([](const QList<ShownText>& shown) { return has(shown, QStringLiteral("Done")); }))
        << texts(last) << log().toStdString();
    ASSERT_NO_FATAL_FAILURE(reply(QStringLiteral("Write the notes")));
    EXPECT_TRUE(cardShows([](const QList<ShownText>& shown) { return has(shown, QStringLiteral("Working")); }))
        << texts(last) << log().toStdString();
    EXPECT_TRUE(cardShows([](const QList<ShownText>& shown) {
        return has(shown, QStringLiteral("Done")) && has(shown, QStringLiteral("The notes are ready."));
    }, 60s)) << texts(last) << log().toStdString();
    const QList<ReceivedRequest> requests = server->requests();
    const auto asked = std::find_if(requests.begin(), requests.end(),
        [](const ReceivedRequest& request) { return request.path == u"/v1/agent/responses"; });
    ASSERT_NE(asked, requests.end());
    EXPECT_TRUE(asked->body.contains("Write the notes"));
    EXPECT_EQ(asked->header("authorization"), "Bearer tok-1");
    EXPECT_TRUE(runUntil([&] { return chats().contains("\"path\":\"notes.md\""); }, 10s)) << chats().toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A desktop where the user added their own connector, the connector tests'
// tool server, whose "huge" tool answers and then leaves a file behind: the
// sign that the connector received the call.
class VelkinApprovalTest : public VelkinNotchTest {
protected:
    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        QDir().mkpath(scratch.filePath(QStringLiteral("data/Velkin")));
        InMemoryConnectorSecrets secrets;
        ConnectorStore store(scratch.filePath(QStringLiteral("data/Velkin/connectors.json")), secrets);
        const auto added = runAsync(store.add({ .name = QStringLiteral("Desk tools"), .isCommand = true,
                                                  .command = QStringLiteral("python3 '%1'")
                                                                 .arg(QStringLiteral(VELKIN_CONNECTORS_DATA "/tools-peer.py")) },
                                        QUuid::createUuid()),
            10s);
        ASSERT_TRUE(added.has_value());
        environment.insert(QStringLiteral("PEER_HUGE_BYTES"), QStringLiteral("16"));
        environment.insert(QStringLiteral("PEER_DONE"), called());
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
        // Each turn: the reply starts an apps run, whose model finds the
        // connector's tool and runs it; once the action is answered the run
        // is done.
        server->onRequest = [this](const ReceivedRequest& request) {
            if (request.path != u"/v1/chat")
                return;
            static const QStringList steps { QStringLiteral("On it. [APPS:run the huge tool in Desk tools]"),
                QStringLiteral("Looking. [FIND:mcp_desk_tools:huge]"),
                QStringLiteral("Running it. [RUN:MCP_DESK_TOOLS_HUGE] {}"), QStringLiteral("[DONE:the huge tool ran]") };
            const QString text = steps.value(chatRequests++ % 4);
            server->answer("POST", QStringLiteral("/v1/chat"),
                { .body = "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"" + text.toUtf8()
                      + "\"}}]}\n\ndata: [DONE]\n\n" });
        };
    }

    QString called() const { return scratch.filePath(QStringLiteral("called")); }

    // Types a turn into the notch's text box, opened by a double tap of Control.
    void typeTurn(Velkin& velkin, const QString& text)
    {
        ASSERT_TRUE(openTextBox(velkin)) << "the text box has the keyboard " << velkin.log().join(u'\n').toStdString();
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text });
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    }

    // The buttons of the ask's window, left to right, once it shows.
    QList<QRect> approvalButtons(ScreenReader& reader)
    {
        QList<QRect> buttons;
        runUntil([&] {
            buttons.clear();
            const QRect window = XWindows::shownFrames(*display, QStringLiteral("Velkin approval")).value(0);
            if (window.isEmpty())
                return false;
            for (const ShownText& shown : reader.texts(window)) {
                if (shown.isButton && window.contains(shown.frame.center()))
                    buttons.append(shown.frame);
            }
            std::sort(buttons.begin(), buttons.end(), [](const QRect& a, const QRect& b) { return a.x() < b.x(); });
            return buttons.size() == 2;
        }, 30s);
        return buttons;
    }

    int chatRequests = 0;
};

// An app action of a turn waits for the user's answer in the panel that
// shows beside the pointer: Allow runs it in the connector, Don't allow
// leaves the connector untouched.
TEST_F(VelkinApprovalTest, TheAskToAllowAnAppActionShowsBesideThePointerAndOnlyAllowRunsIt)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ScreenReader reader(*bus, velkin->pid());
    ASSERT_TRUE(runUntil([&] { return !notchFrame().isEmpty(); }));
    const QPoint pointer(400, 420);
    pointAt(pointer);

    ASSERT_NO_FATAL_FAILURE(typeTurn(*velkin, QStringLiteral("Run the huge tool")));
    QList<QRect> buttons = approvalButtons(reader);
    ASSERT_EQ(buttons.size(), 2) << velkin->log().join(u'\n').toStdString();
    const QRect panel = XWindows::shownFrames(*display, QStringLiteral("Velkin approval")).value(0);
    // Its corner lies the placement's gap right of and below the pointer.
    const int gap = int(AppApprovalPlacement::pointerGap);
    EXPECT_EQ(panel.topLeft(), pointer + QPoint(gap, gap)) << ::testing::PrintToString(panel);
    EXPECT_FALSE(QFile::exists(called())) << "nothing runs before the answer";
    pointAt(buttons[1].center());
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    EXPECT_TRUE(runUntil([&] { return QFile::exists(called()); }, 20s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return readFile(QStringLiteral("data/Velkin/chats.json")).contains("the huge tool ran"); }, 20s))
        << velkin->log().join(u'\n').toStdString();
    ASSERT_TRUE(runUntil([&] { return XWindows::shownFrames(*display, QStringLiteral("Velkin approval")).isEmpty(); }));

    QFile::remove(called());
    pointAt(pointer);
    ASSERT_NO_FATAL_FAILURE(typeTurn(*velkin, QStringLiteral("Run it again")));
    buttons = approvalButtons(reader);
    ASSERT_EQ(buttons.size(), 2) << velkin->log().join(u'\n').toStdString();
    pointAt(buttons[0].center());
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    EXPECT_TRUE(runUntil([&] { return XWindows::shownFrames(*display, QStringLiteral("Velkin approval")).isEmpty(); }));
    QTest::qWait(2000);
    EXPECT_FALSE(QFile::exists(called())) << "Don't allow runs nothing";

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinDockKeysUnderWindowManagersTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Twm),
    [](const testing::TestParamInfo<WindowManagerKind>& info) { return toString(info.param); });
INSTANTIATE_TEST_SUITE_P(Scales, VelkinDockScaleTest, testing::Values(2.0, 1.5),
    scaleTestName);

} // namespace
} // namespace velkin
