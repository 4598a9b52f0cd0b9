#include "VelkinProgramTest.h"

#include "ControlCensus.h"
#include "Core/HomeLayout/ChatRowMenu.h"
#include "Core/Input/Modifier.h"
#include "Core/Input/ShortcutBinding.h"
#include "Core/Input/ShortcutHints.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Settings/SettingsWords.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/WindowManager.h"

#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program worked with the keyboard alone, as a user who cannot use a
// pointer does, while a screen reader reads its windows from the desktop's
// accessibility bus: every control it counts has a role and a name, and the
// presses it makes act. On a desktop of a real screen's size, bare or under
// a window manager, which decides which window has the keyboard: no test
// hands it to a window itself.
class VelkinKeyboardTest : public VelkinVoiceTest, public testing::WithParamInterface<std::optional<WindowManagerKind>> {
protected:
    VelkinKeyboardTest() { screenSize = QSize(1920, 1080); }

    void SetUp() override
    {
        VelkinVoiceTest::SetUp();
        if (IsSkipped())
            return;
        environment.insert(QStringLiteral("TESSARY_CODEX"), QStringLiteral(FAKE_CODEX));
        try {
            if (GetParam())
                manager = std::make_unique<WindowManager>(*display, *GetParam());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    std::unique_ptr<WindowManager> manager;

    void key(const QString& name) const { pressKey(*display, name); }

    bool tabTo(ControlCensus& census, const QString& role, const QString& name, bool forward = true, int most = 40)
    {
        return velkin::tabTo(census, *display, role, name, forward, most);
    }

    // The windows of that title as the screen reader finds them once they
    // hold at least `least` controls (a window fills in as its views load),
    // each one's count noted for the report and every fault failing the test.
    QList<WindowCensus> read(ControlCensus& census, const QString& title, const QString& stage, int least = 1)
    {
        QList<WindowCensus> windows;
        runUntil([&] {
            windows = census.windows(title);
            return !windows.isEmpty() && windows.first().controls.size() >= least;
        }, 20s);
        EXPECT_FALSE(windows.isEmpty()) << "no window '" << title.toStdString() << "' on the bus at " << stage.toStdString();
        for (const WindowCensus& window : windows) {
            std::cout << "[census] " << stage.toStdString() << " (" << window.title.toStdString()
                      << "): " << window.controls.size() << " controls, " << window.faults.size() << " faults\n";
            EXPECT_EQ(window.faults, QStringList()) << stage.toStdString();
        }
        return windows;
    }

    void type(const QString& text) const
    {
        display->run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), text });
    }

    // Presses Down (or Up) until the control of that role and name has the
    // keyboard, as in a menu or a list.
    bool arrowTo(ControlCensus& census, const QString& role, const QString& name, const QString& arrow = QStringLiteral("Down"))
    {
        const QString wanted = censusRules::described(role, name);
        QString reached = census.focused();
        for (int press = 0; press < 12 && reached != wanted; ++press)
            reached = pressAndFollow(census, *display, arrow, reached);
        return reached == wanted;
    }

    QStringList tabRound(ControlCensus& census, const QString& press) { return velkin::tabRound(census, *display, press); }

    QByteArray chats() const { return readFile(QStringLiteral("data/Velkin/chats.json")); }

    // The chats file of a user with a chat of each title, created in that
    // order, each holding `exchanges` questions and answers; the first
    // `pinned` titles pinned.
    void writeChats(const QStringList& titles, int pinned = 0, int exchanges = 1)
    {
        const QString data = scratch.filePath(QStringLiteral("data/Velkin"));
        QDir().mkpath(data);
        SystemClock clock;
        SystemSleeper sleeper;
        ChatStore store({ nullptr, clock, sleeper });
        for (qsizetype at = 0; at < titles.size(); ++at) {
            const auto chat = store.appendUser(titles[at], ChatTurnTarget::newChat());
            for (int exchange = 1; chat && exchange <= exchanges; ++exchange) {
                if (exchange > 1)
                    store.appendUser(QStringLiteral("Question %1 of %2").arg(exchange).arg(titles[at]), ChatTurnTarget::chat(*chat));
                const QUuid reply = store.beginAssistantMessage(*chat);
                store.finishAssistantMessage(reply, *chat,
                    QStringLiteral("Answer %1 of %2, a line long enough to take the page's width and more.").arg(exchange).arg(titles[at]));
                store.endTurn();
            }
            if (chat && at < pinned)
                store.setPinned(true, *chat);
        }
        FileChatArchive(data).save(store.chats());
    }

    // Home opened by a second launch, once it shows `rows` chats; the rows.
    QList<CensusControl> openHome(Velkin& velkin, ControlCensus& census, int rows)
    {
        EXPECT_EQ(launch()->waitForExit(10s), 0);
        EXPECT_TRUE(velkin.waitForLine(homeOpened)) << velkin.log().join(u'\n').toStdString();
        QList<CensusControl> shown;
        EXPECT_TRUE(runUntil([&] { return (shown = rowsOf(census.windows(notch))).size() == rows; }, 20s))
            << shown.size() << " rows in\n" << censusRules::listing(census.windows(notch));
        return shown;
    }

    // A signed-in user's one chat, home opened with it by a second launch,
    // and the census of the program's windows.
    void openHomeWithAChat(std::unique_ptr<Velkin>& velkin, std::unique_ptr<ControlCensus>& census)
    {
        writeChats({ QStringLiteral("Bread for the weekend") });
        velkin = launch();
        ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
        census = std::make_unique<ControlCensus>(*bus, velkin->pid());
        ASSERT_EQ(openHome(*velkin, *census, 1).size(), 1);
    }

    // The same, then a new chat's page opened with "+", the keyboard on its
    // talk pill.
    void openNewChat(std::unique_ptr<Velkin>& velkin, std::unique_ptr<ControlCensus>& census)
    {
        ASSERT_NO_FATAL_FAILURE(openHomeWithAChat(velkin, census));
        ASSERT_TRUE(pressNamed(*census, notch, QStringLiteral("AXButton"), QStringLiteral("New chat")));
        ASSERT_TRUE(runUntil([&] { return census->focused() == talkPill(); }, 10s)) << census->focused().toStdString();
    }

    // The composer's text form opened from its "Type..." pill by keys, with
    // the keyboard in its field.
    void openTextForm(ControlCensus& census)
    {
        ASSERT_TRUE(tabTo(census, QStringLiteral("AXButton"), QStringLiteral("Type...")))
            << censusRules::listing(census.windows(notch));
        key(QStringLiteral("Return"));
        ASSERT_TRUE(runUntil([&] { return census.focused().startsWith(u"AXTextArea"); }, 10s)) << census.focused().toStdString();
    }

    // The talk pill as the bus names it, for the standard talk keys.
    static QString talkPill()
    {
        return censusRules::described(QStringLiteral("AXButton"),
            ShortcutHints::talkPill(ShortcutBinding::standard(ShortcutAction::PushToTalk)));
    }

    // The control of that role and name in home, as the bus has it now.
    std::optional<CensusControl> homeControl(ControlCensus& census, const QString& role, const QString& name)
    {
        return census.windows(notch).value(0).find(role, name);
    }

    const QString notch = QStringLiteral("Velkin notch");

    // Presses, as a screen reader does, the control of that role and name
    // once the window of that title shows it; whether it came and took the
    // press.
    bool pressNamed(ControlCensus& census, const QString& title, const QString& role, const QString& name)
    {
        std::optional<CensusControl> control;
        runUntil([&] { return (control = census.windows(title).value(0).find(role, name)).has_value(); }, 10s);
        return control && census.press(*control);
    }

    // The switch of that name in the window: the innermost control of the
    // name, as a switch sits in the row it is named by.
    static std::optional<CensusControl> switchNamed(const QList<WindowCensus>& windows, const QString& name)
    {
        std::optional<CensusControl> found;
        for (const CensusControl& control : windows.value(0).controls) {
            if (control.name == name && (!found || control.ancestorRoles.size() > found->ancestorRoles.size()))
                found = control;
        }
        return found;
    }

    // The General page's switches read as switches with whether they are
    // on; a screen reader's press turns one over, and it reads so.
    void readSwitches(ControlCensus& census, const QString& title)
    {
        const QList<WindowCensus> windows = census.windows(title);
        for (const QStringView key : { u"general.dock.title", u"general.recordings.title", u"general.peek.title" }) {
            const QString name = SettingsWords::text(key).value_or(QString());
            const std::optional<CensusControl> toggle = switchNamed(windows, name);
            ASSERT_TRUE(toggle) << "no switch '" << name.toStdString() << "' in\n" << censusRules::listing(windows);
            EXPECT_EQ(censusRules::switchFaultOf(*toggle), QString());
            // This desktop has no dock, and the program cannot hide from
            // screen recordings: those two switches are dimmed, and read so.
            EXPECT_EQ(toggle->isEnabled, key == u"general.peek.title") << name.toStdString();
        }
        const QString peek = SettingsWords::text(u"general.peek.title").value_or(QString());
        const std::optional<CensusControl> toggle = switchNamed(windows, peek);
        const QString before = toggle->value.value_or(QString());
        ASSERT_TRUE(census.press(*toggle));
        EXPECT_TRUE(runUntil([&] {
            const std::optional<CensusControl> pressed = switchNamed(census.windows(title), peek);
            return pressed && pressed->value && *pressed->value != before;
        }, 10s)) << "the switch still reads as " << before.toStdString();
    }

    // Each shortcut of the Shortcuts page reads with its keys, and its
    // Change button names it.
    static void readShortcuts(const QList<WindowCensus>& windows)
    {
        const WindowCensus window = windows.value(0);
        const QString change = SettingsWords::text(u"shortcuts.change").value_or(QString());
        for (const ShortcutAction action : ShortcutActions::allCases) {
            QStringList caps;
            for (const Modifier modifier : ShortcutBinding::standard(action).caps())
                caps.append(ModifierKeys::capLabel(modifier));
            EXPECT_TRUE(window.reads(caps.join(QStringLiteral(", ")))) << caps.join(u' ').toStdString() << " is not read";
            const QString button = SettingsWords::labelFor(change, ShortcutActions::title(action));
            EXPECT_TRUE(window.find(QStringLiteral("AXButton"), button)) << button.toStdString() << " is not among\n"
                                                                         << censusRules::listing(windows);
        }
    }

    // The card that adds a custom connector, opened by keys, reads its kinds
    // as a choice of two named ones and names each of its fields; Escape
    // closes it.
    void readCustomConnectorCard(ControlCensus& census, const QString& title)
    {
        const QString add = QStringLiteral("Add custom connector");
        ASSERT_TRUE(tabTo(census, QStringLiteral("AXButton"), add, true, 120)) << census.focused().toStdString();
        key(QStringLiteral("space"));
        const QString url = SettingsWords::text(u"card.url").value_or(QString());
        const QString command = SettingsWords::text(u"card.command.kind").value_or(QString());
        ASSERT_TRUE(runUntil([&] { return census.windows(title).value(0).find(QStringLiteral("AXRadioButton"), command).has_value(); }, 10s))
            << censusRules::listing(census.windows(title));
        const WindowCensus card = read(census, title, QStringLiteral("settings, custom connector card"), 6).value(0);
        EXPECT_TRUE(card.find(QStringLiteral("AXRadioButton"), url)) << censusRules::listing({ card });
        EXPECT_TRUE(card.find(QStringLiteral("AXTextField"), SettingsWords::text(u"card.key").value_or(QString())))
            << censusRules::listing({ card });
        key(QStringLiteral("Escape"));
    }

    // Whether the keyboard comes to a control that `wanted` accepts ("role
    // 'name'"), as a step of the first run comes up; the control it is on
    // recorded as the failure when it does not.
    bool keyboardComesTo(ControlCensus& census, const std::function<bool(const QString&)>& wanted, const QString& stage)
    {
        QString focused;
        if (runUntil([&] { return wanted(focused = census.focused()); }, 30s))
            return true;
        ADD_FAILURE() << "at " << stage.toStdString() << " the keyboard is on '" << focused.toStdString() << "'";
        return false;
    }

    bool keyboardComesTo(ControlCensus& census, const QString& role, const QString& name, const QString& stage)
    {
        const QString control = censusRules::described(role, name);
        return keyboardComesTo(census, [&](const QString& focused) { return focused == control; }, stage);
    }

    static bool isChoice(const QString& focused) { return focused.startsWith(u"AXRadioButton '"); }

    // The rows of the chat list as the screen reader finds them, top first.
    static QList<CensusControl> rowsOf(const QList<WindowCensus>& windows)
    {
        QList<CensusControl> rows;
        for (const WindowCensus& window : windows) {
            for (const CensusControl& control : window.controls) {
                if (control.role == u"AXRow" && control.ancestorRoles.contains(u"AXList"))
                    rows.append(control);
            }
        }
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.frame.y() < b.frame.y(); });
        return rows;
    }
};
// A new user goes through the whole first run with the keyboard: the intro
// card's sign-in, survey, style and colour, the permission set-up, the Show me
// panel and the tour card, to home. The survey's answer is pressed as a
// screen reader presses it.
TEST_P(VelkinKeyboardTest, TheFirstRunIsWalkedWithKeysAlone)
{
    server->answer("POST", QStringLiteral("/v1/me/attribution"), FakeAnswer::empty(204));
    server->answer("POST", QStringLiteral("/v1/voice/speech"), FakeAnswer::empty(500));
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"serverURL":")" + server->baseURL().toEncoded() + R"("})");
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Intro card shown")));
    ControlCensus census(*bus, velkin->pid());
    QList<WindowCensus> shown;
    const QString card = QStringLiteral("Velkin intro");
    shown = read(census, card, QStringLiteral("intro, welcome"));
    // The card reads its words, and its button has the keyboard.
    EXPECT_TRUE(shown.value(0).reads(QStringLiteral("A tiny AI buddy that lives on your computer.")))
        << censusRules::listing(shown);
    keyboardComesTo(census, [](const QString& focused) { return focused.startsWith(u"AXButton '"); },
        QStringLiteral("intro, welcome"));

    // Return on the welcome step signs in through the browser.
    QString state;
    ASSERT_TRUE(runUntil([&] {
        key(QStringLiteral("Return"));
        QTest::qWait(500);
        for (const QByteArray& page : readFile(QStringLiteral("opened")).split('\n')) {
            const QUrl url(QString::fromUtf8(page));
            if (url.path() == u"/v1/auth/google/start")
                state = QUrlQuery(url).queryItemValue(QStringLiteral("state"));
        }
        return !state.isEmpty();
    }, 20s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);

    // The survey: its answers are named choices, the first with the
    // keyboard; the last is pressed through the screen reader.
    ASSERT_TRUE(runUntil([&] {
        shown = census.windows(card);
        return !shown.isEmpty() && shown.first().find(QStringLiteral("AXRadioButton"), QStringLiteral("Other"));
    }, 20s)) << velkin->log().join(u'\n').toStdString();
    shown = read(census, card, QStringLiteral("intro, survey"), 14);
    ASSERT_FALSE(shown.isEmpty());
    keyboardComesTo(census, isChoice, QStringLiteral("intro, survey"));
    const auto other = shown.first().find(QStringLiteral("AXRadioButton"), QStringLiteral("Other"));
    ASSERT_TRUE(other);
    ASSERT_TRUE(runUntil([&] {
        census.press(*other);
        return waitUntil([&] {
            const auto requests = server->requests();
            return std::any_of(requests.begin(), requests.end(),
                [](const ReceivedRequest& request) { return request.path == u"/v1/me/attribution"; });
        }, 1500ms);
    }, 15s));

    // The style: the first tile has the keyboard, the second is reached with
    // the arrows and picked with Space, which hands the keyboard to Continue,
    // pressed with Return.
    ASSERT_TRUE(runUntil([&] {
        shown = census.windows(card);
        return !shown.isEmpty() && shown.first().controls.size() >= 3
            && shown.first().find(QStringLiteral("AXRadioButton"), QStringLiteral("Other")) == std::nullopt;
    }, 20s));
    shown = read(census, card, QStringLiteral("intro, style"), 3);
    ASSERT_FALSE(shown.isEmpty());
    // Continue waits for a pick, and reads so.
    const auto waiting = shown.first().find(QStringLiteral("AXButton"), QStringLiteral("Continue"));
    ASSERT_TRUE(waiting) << censusRules::listing(shown);
    EXPECT_FALSE(waiting->isEnabled) << "Continue reads as enabled before a pick";
    QList<CensusControl> tiles;
    for (const CensusControl& control : shown.first().controls) {
        if (control.role == u"AXRadioButton")
            tiles.append(control);
    }
    ASSERT_EQ(tiles.size(), 2);
    std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.frame.x() < b.frame.x(); });
    ASSERT_TRUE(keyboardComesTo(census, tiles[0].role, tiles[0].name, QStringLiteral("intro, style")));
    key(QStringLiteral("Right"));
    EXPECT_EQ(census.focused(), censusRules::described(tiles[1].role, tiles[1].name));
    ASSERT_TRUE(runUntil([&] {
        // Again only while the press was not taken: taken, it moved the
        // keyboard on to Continue.
        if (census.focused() == censusRules::described(tiles[1].role, tiles[1].name))
            key(QStringLiteral("space"));
        return waitUntil([&] { return preference(QStringLiteral("buddyStyle")) == QStringLiteral("puffPals"); }, 1s);
    }, 15s)) << preference(QStringLiteral("buddyStyle")).toString().toStdString();
    ASSERT_TRUE(keyboardComesTo(census, QStringLiteral("AXButton"), QStringLiteral("Continue"), QStringLiteral("intro, style picked")));
    const auto picked = census.windows(card).value(0).find(QStringLiteral("AXButton"), QStringLiteral("Continue"));
    EXPECT_TRUE(picked && picked->isEnabled) << "Continue reads as disabled after the pick";
    key(QStringLiteral("Return"));
    // The colour: a colour has the keyboard; Yellow is reached with Tab and
    // picked with Space.
    ASSERT_TRUE(runUntil([&] {
        shown = census.windows(card);
        return !shown.isEmpty() && shown.first().find(QStringLiteral("AXRadioButton"), QStringLiteral("Yellow"));
    }, 20s)) << velkin->log().join(u'\n').toStdString();
    read(census, card, QStringLiteral("intro, colour"), 4);
    keyboardComesTo(census, isChoice, QStringLiteral("intro, colour"));
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXRadioButton"), QStringLiteral("Yellow"))) << census.focused().toStdString();
    ASSERT_TRUE(runUntil([&] {
        key(QStringLiteral("space"));
        return waitUntil([&] { return preference(QStringLiteral("buddyColorHex")) == QStringLiteral("#D39F17"); }, 1s);
    }, 15s));

    // "Give me a home" has the keyboard once the companion has said hi, and
    // takes Return.
    keyboardComesTo(census, QStringLiteral("AXButton"), QStringLiteral("Give me a home"), QStringLiteral("intro, hi"));
    ASSERT_TRUE(runUntil([&] {
        key(QStringLiteral("Return"));
        return waitUntil([&] { return velkin->log().contains(QStringLiteral("Intro finished")); }, 500ms);
    }, 30s)) << velkin->log().join(u'\n').toStdString();

    // The permission set-up: "Let's start", which has the keyboard, and the
    // pages after it take Return, until the panel closes.
    ASSERT_TRUE(velkin->waitForLine(QRegularExpression(QStringLiteral("^Permission panel on \\S+$"))));
    const QString panel = QStringLiteral("Velkin permissions");
    shown = read(census, panel, QStringLiteral("permission panel"));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().find(QStringLiteral("AXButton"), QStringLiteral("Let's start")))
        << censusRules::listing(shown);
    keyboardComesTo(census, QStringLiteral("AXButton"), QStringLiteral("Let's start"), QStringLiteral("permission panel"));
    ASSERT_TRUE(runUntil([&] {
        if (velkin->log().contains(QStringLiteral("Permission panel closed")))
            return true;
        key(QStringLiteral("Return"));
        QTest::qWait(700);
        return false;
    }, 60s)) << velkin->log().join(u'\n').toStdString();

    // The Show me panel, its button with the keyboard, takes Return.
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: Show me panel"), 30s)) << velkin->log().join(u'\n').toStdString();
    read(census, QStringLiteral("Velkin tour"), QStringLiteral("Show me panel"));
    keyboardComesTo(census, QStringLiteral("AXButton"), QStringLiteral("Show me"), QStringLiteral("Show me panel"));
    ASSERT_TRUE(runUntil([&] {
        key(QStringLiteral("Return"));
        return waitUntil([&] { return velkin->log().contains(QStringLiteral("Tour: card on step 0")); }, 1500ms);
    }, 20s)) << velkin->log().join(u'\n').toStdString();

    // The tour card: the microphone step's picker has the keyboard; the skip
    // link, then the closing card's Show me.
    const QString tourCard = QStringLiteral("Velkin tour card");
    shown = read(census, tourCard, QStringLiteral("tour card, microphone"), 3);
    // The microphone step's Continue waits for the test to be heard.
    const auto untested = shown.value(0).find(QStringLiteral("AXButton"), QStringLiteral("Continue"));
    ASSERT_TRUE(untested) << censusRules::listing(shown);
    EXPECT_FALSE(untested->isEnabled) << "Continue reads as enabled before the microphone was heard";
    keyboardComesTo(census, [](const QString& focused) {
        return focused.startsWith(u"AXButton '") && !focused.contains(u"Skip demo") && !focused.contains(u"Continue");
    }, QStringLiteral("tour card, microphone"));
    ASSERT_TRUE(pressUntil(census, *display, tourCard, QStringLiteral("AXButton"), QStringLiteral("Skip demo"),
        QStringLiteral("space"), [&] { return velkin->log().contains(QStringLiteral("Tour: step 6")); }))
        << census.focused().toStdString() << "\n" << velkin->log().join(u'\n').toStdString();
    read(census, tourCard, QStringLiteral("tour card, closing"), 2);
    ASSERT_TRUE(keyboardComesTo(census, QStringLiteral("AXButton"), QStringLiteral("Show me"), QStringLiteral("tour card, closing")));
    // A press within the card's click guard after its step came is dropped.
    ASSERT_TRUE(runUntil([&] {
        key(QStringLiteral("Return"));
        return waitUntil([&] { return velkin->log().contains(QStringLiteral("Tour: finale")); }, 1s);
    }, 20s)) << velkin->log().join(u'\n').toStdString();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour finished"), 60s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(velkin->waitForLine(homeOpened)) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(preference(QStringLiteral("hasCompletedIntro")).toBool());
    EXPECT_TRUE(preference(QStringLiteral("hasCompletedPermissions")).toBool());
    EXPECT_TRUE(preference(QStringLiteral("hasCompletedTour")).toBool());

    // Home's own tour over (it closes home), home opened with its shortcut
    // takes a typed question, which is answered, and stays open with the
    // keyboard through the turn's screenshot.
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Home tour finished"), 180s)) << velkin->log().join(u'\n').toStdString();
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"It is in Documents, see https://example.com/files or https://example.com/help."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    QString home = openHomeWithShortcut(*velkin);
    ASSERT_FALSE(home.isEmpty());
    const QString notch = QStringLiteral("Velkin notch");
    read(census, notch, QStringLiteral("home"));
    const auto closes = [&] { return velkin->log().count(QStringLiteral("Home closed")); };
    const qsizetype closed = closes();
    ASSERT_TRUE(askByKeys(QStringLiteral("Where is my file"))) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return chats().contains("It is in Documents"); }, 20s));
    EXPECT_EQ(closes(), closed) << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(XWindows::focused(*display), home);

    // The reply's links are read and pressed: the first as a screen reader
    // presses it, the second reached with Tab and opened with Return. Each
    // opens in the browser, which closes home.
    const auto opened = [&](const QByteArray& page) { return readFile(QStringLiteral("opened")).contains(page); };
    ASSERT_TRUE(runUntil([&] {
        return census.windows(notch).value(0).find(QStringLiteral("AXLink"), QStringLiteral("https://example.com/help")).has_value();
    }, 20s)) << censusRules::listing(census.windows(notch));
    read(census, notch, QStringLiteral("home, reply with links"), 4);
    // Judged by the page opened: the press closes home, whose going can cut
    // off the bus's answer to it.
    pressNamed(census, notch, QStringLiteral("AXLink"), QStringLiteral("https://example.com/files"));
    EXPECT_TRUE(runUntil([&] { return opened("https://example.com/files"); }, 10s));
    EXPECT_TRUE(runUntil([&] { return closes() > closed; }, 10s)) << velkin->log().join(u'\n').toStdString();
    home = openHomeWithShortcut(*velkin);
    ASSERT_FALSE(home.isEmpty());
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXLink"), QStringLiteral("https://example.com/help")));
    key(QStringLiteral("Return"));
    EXPECT_TRUE(runUntil([&] { return opened("https://example.com/help"); }, 10s));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Home worked with the keyboard alone: the search field narrows the chat
// list, whose rows are list items of a list that the arrows move through; a
// chat is opened, renamed and deleted through its menu, and the gear opens
// the settings, whose pages are read one by one, their switches as switches.
TEST_P(VelkinKeyboardTest, HomeIsWorkedWithKeysAlone)
{
    writeChats({ QStringLiteral("Bread for the weekend"), QStringLiteral("Seeds for spring") }, 0, 0);
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ControlCensus census(*bus, velkin->pid());
    QList<CensusControl> rows = openHome(*velkin, census, 2);
    ASSERT_EQ(rows.size(), 2);
    read(census, notch, QStringLiteral("home"), 8);

    // The search narrows the list to the chat it names, and cleared shows both.
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXTextField"), QStringLiteral("Search"))) << census.focused().toStdString();
    type(QStringLiteral("Seeds"));
    EXPECT_TRUE(runUntil([&] {
        const QList<CensusControl> shown = rowsOf(census.windows(notch));
        return shown.size() == 1 && shown.first().name.contains(u"Seeds");
    }, 10s));
    key(QStringLiteral("ctrl+a"));
    key(QStringLiteral("BackSpace"));
    ASSERT_TRUE(runUntil([&] { return (rows = rowsOf(census.windows(notch))).size() == 2; }, 10s));

    // Tab goes round home in reading order: the sidebar from top to bottom,
    // then the page; Shift+Tab goes the same way back.
    const QStringList forward = tabRound(census, QStringLiteral("Tab"));
    const QStringList backward = tabRound(census, QStringLiteral("shift+Tab"));
    EXPECT_GE(forward.size(), 8) << forward.join(QStringLiteral(", ")).toStdString();
    QStringList back = backward.mid(1);
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, forward.mid(1)) << "forwards: " << forward.join(QStringLiteral(", ")).toStdString()
                                    << "\nbackwards: " << backward.join(QStringLiteral(", ")).toStdString();
    // Every control a press works, Tab reaches.
    EXPECT_EQ(censusRules::unreachableFaults(census.windows(notch).value(0), forward), QStringList())
        << "Tab went through " << forward.join(QStringLiteral(", ")).toStdString();
    QMap<QString, QRect> frames;
    for (const WindowCensus& window : census.windows(notch)) {
        for (const CensusControl& control : window.controls)
            frames.insert(censusRules::described(control.role, control.name), control.frame);
    }
    int sidebarRight = 0;
    for (const CensusControl& row : rows)
        sidebarRight = std::max(sidebarRight, row.frame.right());
    // From the sidebar's first control, once round: the sidebar's controls
    // go down it and all come before the page's.
    int first = 0;
    for (int at = 0; at < forward.size(); ++at) {
        const QRect frame = frames.value(forward[at]);
        const QRect before = frames.value(forward[(at + forward.size() - 1) % forward.size()]);
        if (frame.center().x() < sidebarRight && before.center().x() >= sidebarRight)
            first = at;
    }
    const QStringList reading = forward.mid(first) + forward.mid(0, first);
    bool inPage = false;
    int lastTop = INT_MIN;
    for (const QString& control : reading) {
        const QRect frame = frames.value(control);
        ASSERT_FALSE(frame.isNull()) << control.toStdString() << " is not among home's controls";
        if (frame.center().x() >= sidebarRight) {
            inPage = true;
            continue;
        }
        EXPECT_FALSE(inPage) << control.toStdString() << " of the sidebar comes after the page: "
                             << reading.join(QStringLiteral(", ")).toStdString();
        EXPECT_GE(frame.bottom(), lastTop) << control.toStdString() << " lies above the control before it: "
                                           << reading.join(QStringLiteral(", ")).toStdString();
        lastTop = frame.top();
    }

    // The shortcuts popover opens from its button; its Edit is read, and
    // Escape closes it.
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXButton"), QStringLiteral("Shortcuts"))) << census.focused().toStdString();
    key(QStringLiteral("space"));
    ASSERT_TRUE(runUntil([&] {
        const QList<WindowCensus> shown = census.windows(notch);
        return !shown.isEmpty() && shown.first().find(QStringLiteral("AXButton"), QStringLiteral("Edit"));
    }, 10s)) << censusRules::listing(census.windows(notch));
    const QList<WindowCensus> popover = read(census, notch, QStringLiteral("home, shortcuts"), 8);
    // Each line reads with its keys.
    const auto line = [](const QString& title, const QString& kind, ShortcutAction action) {
        QStringList words { title, kind };
        for (const Modifier modifier : ShortcutBinding::standard(action).keys())
            words.append(ModifierKeys::capLabel(modifier));
        return words.join(QStringLiteral(", "));
    };
    for (const QString& expected : { line(QStringLiteral("Talk"), QStringLiteral("Hold"), ShortcutAction::PushToTalk),
             line(QStringLiteral("Text"), QStringLiteral("Double-tap"), ShortcutAction::TextMode),
             line(QStringLiteral("Dictate"), QStringLiteral("Hold"), ShortcutAction::Dictate) })
        EXPECT_TRUE(popover.value(0).reads(expected)) << expected.toStdString() << " is not read";
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(runUntil([&] {
        const QList<WindowCensus> shown = census.windows(notch);
        return !shown.isEmpty() && !shown.first().find(QStringLiteral("AXButton"), QStringLiteral("Edit"));
    }, 10s));

    // The arrows go from row to row; Return opens the chat that was not open.
    ASSERT_TRUE(tabTo(census, rows[0].role, rows[0].name)) << census.focused().toStdString();
    key(QStringLiteral("Down"));
    EXPECT_EQ(census.focused(), censusRules::described(rows[1].role, rows[1].name));
    key(QStringLiteral("Up"));
    EXPECT_EQ(census.focused(), censusRules::described(rows[0].role, rows[0].name));
    const int closed = rows[0].isSelected ? 1 : 0;
    if (closed == 1)
        key(QStringLiteral("Down"));
    key(QStringLiteral("Return"));
    EXPECT_TRUE(runUntil([&] {
        const QList<CensusControl> shown = rowsOf(census.windows(notch));
        return shown.size() == 2 && shown[closed].isSelected && !shown[1 - closed].isSelected;
    }, 10s)) << "the chat opened";
    // The open chat's title in the page's header is a button, and so is
    // the composer's pill, which the pointer clicks to type.
    EXPECT_TRUE(runUntil([&] {
        const WindowCensus page = census.windows(notch).value(0);
        return page.find(QStringLiteral("AXButton"), rows[closed].name)
            && page.find(QStringLiteral("AXButton"), QStringLiteral("Type..."));
    }, 10s)) << censusRules::listing(census.windows(notch));
    read(census, notch, QStringLiteral("home, chat"), 10);

    // The menu key opens the row's menu: Pin by Return pins the chat and the
    // menu goes, the keyboard back on the row; Escape closes it the same way.
    const QString opened = rows[closed].name;
    const QString openedRow = censusRules::described(QStringLiteral("AXRow"), opened);
    const auto menuShows = [&] {
        const WindowCensus shown = census.windows(notch).value(0);
        return std::any_of(shown.controls.begin(), shown.controls.end(),
            [](const CensusControl& control) { return control.role == u"AXMenuItem"; });
    };
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXRow"), opened)) << census.focused().toStdString();
    key(QStringLiteral("Menu"));
    ASSERT_TRUE(arrowTo(census, QStringLiteral("AXMenuItem"), ChatRowMenu::label(ChatRowMenu::Action::Pin)))
        << census.focused().toStdString();
    key(QStringLiteral("Return"));
    EXPECT_TRUE(runUntil([&] { return chats().contains("pinnedAt"); }, 10s)) << chats().toStdString();
    EXPECT_TRUE(runUntil([&] { return !menuShows() && census.focused() == openedRow; }, 10s))
        << "the menu shows: " << menuShows() << ", the keyboard is on " << census.focused().toStdString();
    key(QStringLiteral("Menu"));
    ASSERT_TRUE(runUntil(menuShows, 10s));
    key(QStringLiteral("Escape"));
    EXPECT_TRUE(runUntil([&] { return !menuShows() && census.focused() == openedRow; }, 10s))
        << "the menu shows: " << menuShows() << ", the keyboard is on " << census.focused().toStdString();

    // Rename edits its title in place.
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXRow"), opened)) << census.focused().toStdString();
    key(QStringLiteral("Menu"));
    ASSERT_TRUE(arrowTo(census, QStringLiteral("AXMenuItem"), ChatRowMenu::label(ChatRowMenu::Action::Rename)))
        << census.focused().toStdString();
    key(QStringLiteral("Return"));
    QTest::qWait(TestTime::milliseconds(500ms));
    key(QStringLiteral("ctrl+a"));
    type(QStringLiteral("Kept by keys"));
    key(QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return chats().contains("Kept by keys"); }, 10s)) << chats().toStdString();

    // The row's menu is named and a screen reader presses its items: Archive
    // archives the chat; opened from the archived ones, its page offers
    // Unarchive, which a press takes back.
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXRow"), QStringLiteral("Kept by keys"))) << census.focused().toStdString();
    key(QStringLiteral("Menu"));
    const QString archive = ChatRowMenu::label(ChatRowMenu::Action::Archive);
    ASSERT_TRUE(runUntil([&] { return census.windows(notch).value(0).find(QStringLiteral("AXMenuItem"), archive).has_value(); },
        10s)) << censusRules::listing(census.windows(notch));
    read(census, notch, QStringLiteral("home, row menu"), 8);
    const bool archived = pressNamed(census, notch, QStringLiteral("AXMenuItem"), archive)
        && runUntil([&] { return chats().contains("archivedAt"); }, 10s);
    EXPECT_TRUE(archived) << "the menu's Archive took no press";
    if (!archived) {
        key(QStringLiteral("Escape"));
    } else {
        // The menu went with the row; the keyboard is on the chat left.
        EXPECT_TRUE(runUntil([&] { return !menuShows() && census.focused().startsWith(u"AXRow"); }, 10s))
            << "the menu shows: " << menuShows() << ", the keyboard is on " << census.focused().toStdString();
        ASSERT_TRUE(pressNamed(census, notch, QStringLiteral("AXButton"), QStringLiteral("Archived (1)")));
        ASSERT_TRUE(pressNamed(census, notch, QStringLiteral("AXRow"), QStringLiteral("Kept by keys")));
        // The archived chat open: its row's Unarchive and its page's each
        // say which they are.
        ASSERT_TRUE(runUntil([&] { return rowsOf(census.windows(notch)).value(0).isSelected
            || rowsOf(census.windows(notch)).value(1).isSelected; }, 10s));
        read(census, notch, QStringLiteral("home, archived chat"), 8);
        EXPECT_TRUE(pressNamed(census, notch, QStringLiteral("AXButton"), ChatRowMenu::label(ChatRowMenu::Action::Unarchive))
            && runUntil([&] { return !chats().contains("archivedAt"); }, 10s))
            << "no Unarchive took a press in\n" << censusRules::listing(census.windows(notch));
    }

    // Delete through the menu asks first; the question's Delete takes Space.
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXRow"), QStringLiteral("Kept by keys"))) << census.focused().toStdString();
    key(QStringLiteral("shift+F10"));
    ASSERT_TRUE(arrowTo(census, QStringLiteral("AXMenuItem"), ChatRowMenu::label(ChatRowMenu::Action::Delete)))
        << census.focused().toStdString();
    key(QStringLiteral("Return"));
    // The question reads as a modal dialog: home behind it takes no press.
    const QList<WindowCensus> asking = read(census, notch, QStringLiteral("home, delete question"), 2);
    const QList<CensusQuestion> questions = asking.value(0).questions;
    EXPECT_TRUE(questions.size() == 1 && questions.first().isModal && questions.first().name == u"Delete this chat?")
        << questions.size() << " questions";
    const std::optional<CensusControl> behind = asking.value(0).find(QStringLiteral("AXButton"), QStringLiteral("Settings"));
    ASSERT_TRUE(behind) << censusRules::listing(asking);
    census.press(*behind);
    // Tab stays on the question's answers, either way round.
    const QStringList answers { censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Cancel")),
        censusRules::described(QStringLiteral("AXButton"), ChatRowMenu::label(ChatRowMenu::Action::Delete)) };
    for (const QString& press : { QStringLiteral("Tab"), QStringLiteral("shift+Tab") }) {
        QStringList round = tabRound(census, press);
        round.sort();
        EXPECT_EQ(round, answers) << press.toStdString() << " leaves the question";
    }
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXButton"), ChatRowMenu::label(ChatRowMenu::Action::Delete)))
        << census.focused().toStdString();
    key(QStringLiteral("space"));
    EXPECT_TRUE(runUntil([&] { return !chats().contains("Kept by keys"); }, 10s)) << chats().toStdString();
    EXPECT_TRUE(runUntil([&] { return rowsOf(census.windows(notch)).size() == 1; }, 10s));
    EXPECT_TRUE(census.windows(QStringLiteral("Settings")).isEmpty()) << "the press behind the question opened the settings";
    // The question gone with the control that had the keyboard, the chat
    // left takes it.
    EXPECT_TRUE(runUntil([&] { return census.focused().startsWith(u"AXRow"); }, 10s)) << census.focused().toStdString();

    // The gear opens the settings, whose pages the sidebar shows one by one.
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXButton"), QStringLiteral("Settings"))) << census.focused().toStdString();
    key(QStringLiteral("space"));
    const QString settings = QStringLiteral("Settings");
    QList<WindowCensus> window;
    ASSERT_TRUE(runUntil([&] { return !(window = census.windows(settings)).isEmpty(); }, 20s))
        << velkin->log().join(u'\n').toStdString();
    window = read(census, settings, QStringLiteral("settings"), 10);
    // The sidebar's page rows, a choice among the pages: 38 high, in its
    // 230-point-wide column.
    QStringList pages;
    int left = INT_MAX;
    for (const CensusControl& control : window.value(0).controls)
        left = std::min(left, control.frame.left());
    for (const CensusControl& control : window.value(0).controls) {
        if (control.role == u"AXRadioButton" && control.frame.height() == 38 && control.frame.left() < left + 230)
            pages.append(control.name);
    }
    EXPECT_GE(pages.size(), 5) << "the sidebar's pages";
    for (const QString& page : pages) {
        ASSERT_TRUE(tabTo(census, QStringLiteral("AXRadioButton"), page, true, 120)) << census.focused().toStdString();
        key(QStringLiteral("space"));
        QTest::qWait(TestTime::milliseconds(500ms));
        read(census, settings, QStringLiteral("settings, ") + page, 4);
        if (page == SettingsPages::title(SettingsPage::General)) {
            ASSERT_NO_FATAL_FAILURE(readSwitches(census, settings));
        }
        if (page == SettingsPages::title(SettingsPage::Shortcuts))
            readShortcuts(census.windows(settings));
        if (page == SettingsPages::title(SettingsPage::Integrations)) {
            ASSERT_NO_FATAL_FAILURE(readCustomConnectorCard(census, settings));
        }
    }

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The composer worked by keys in home opened by its shortcut: the talk pill
// has the keyboard as home opens; in a chat, Return on "Type..." opens the
// text form, where Tab and Shift+Tab go between the field and its buttons,
// typing no tab, and the form stays while one of them has the keyboard.
// Each control says what it does: the microphone is a named switch, the
// type pill keeps its name whatever the draft, and the empty page's pill
// says it talks, not its greeting; "+" hands the keyboard to that pill.
TEST_P(VelkinKeyboardTest, TheComposersTextFormGoesRoundItsControlsAndEachSaysWhatItDoes)
{
    writeChats({ QStringLiteral("Bread for the weekend") });
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
    ControlCensus census(*bus, velkin->pid());
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    const QString talk = ShortcutHints::talkPill(ShortcutBinding::standard(ShortcutAction::PushToTalk));
    const QString talkPill = censusRules::described(QStringLiteral("AXButton"), talk);
    EXPECT_TRUE(runUntil([&] { return census.focused() == talkPill; }, 10s)) << census.focused().toStdString();
    QList<CensusControl> rows;
    ASSERT_TRUE(runUntil([&] { return (rows = rowsOf(census.windows(notch))).size() == 1; }, 20s));

    ASSERT_TRUE(tabTo(census, QStringLiteral("AXRow"), rows[0].name)) << census.focused().toStdString();
    key(QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return homeControl(census, QStringLiteral("AXButton"), QStringLiteral("Type...")).has_value(); }, 10s))
        << censusRules::listing(census.windows(notch));
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXButton"), QStringLiteral("Type..."))) << census.focused().toStdString();
    key(QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return census.focused().startsWith(u"AXTextArea"); }, 10s)) << census.focused().toStdString();
    const QString field = census.focused();
    type(QStringLiteral("draft"));
    // The field as the bus reads it: its text, or none once the form went.
    const auto fieldText = [&]() -> std::optional<QString> {
        for (const CensusControl& control : census.windows(notch).value(0).controls) {
            if (control.role == u"AXTextArea")
                return control.value.value_or(QString());
        }
        return std::nullopt;
    };
    ASSERT_TRUE(runUntil([&] { return fieldText() == u"draft"; }, 10s)) << fieldText().value_or(QStringLiteral("(none)")).toStdString();
    const struct {
        QString press;
        QString reached;
    } steps[] = {
        { QStringLiteral("Tab"), censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Send")) },
        { QStringLiteral("shift+Tab"), field },
        { QStringLiteral("shift+Tab"), censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Attach images")) },
        { QStringLiteral("shift+Tab"), censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Talk")) },
    };
    for (const auto& step : steps) {
        key(step.press);
        EXPECT_TRUE(runUntil([&] { return census.focused() == step.reached; }, 5s))
            << step.press.toStdString() << " went to " << census.focused().toStdString() << ", not " << step.reached.toStdString();
        EXPECT_EQ(fieldText(), std::optional(QStringLiteral("draft"))) << "after " << step.press.toStdString();
    }
    read(census, notch, QStringLiteral("home, text form"), 10);

    // Out of the form, the voice form shows the draft on the type pill,
    // which a screen reader still calls by what it does.
    key(QStringLiteral("shift+Tab"));
    EXPECT_TRUE(runUntil([&] { return !fieldText() && homeControl(census, QStringLiteral("AXButton"), QStringLiteral("Type...")); }, 10s))
        << censusRules::listing(census.windows(notch));
    const QList<WindowCensus> voice = read(census, notch, QStringLiteral("home, draft kept"), 8);
    EXPECT_EQ(censusRules::userContentFaults(voice.value(0).controls, { QStringLiteral("draft") }), QStringList());
    EXPECT_TRUE(voice.value(0).find(QStringLiteral("AXButton"), talk)) << censusRules::listing(voice);

    // "+" opens the empty page with the keyboard on its pill, which talks.
    ASSERT_TRUE(pressNamed(census, notch, QStringLiteral("AXButton"), QStringLiteral("New chat")));
    EXPECT_TRUE(runUntil([&] { return census.focused() == talkPill; }, 10s)) << census.focused().toStdString();
    const QList<WindowCensus> empty = read(census, notch, QStringLiteral("home, empty page"), 6);
    EXPECT_FALSE(empty.value(0).find(QStringLiteral("AXButton"), QStringLiteral("Hi, how can I help ^_^?")))
        << censusRules::listing(empty);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A chat that arrives between others is read where it shows: the bus gives
// the chat list's rows in their order on screen. It is started with "+"
// while the search holds text: the keyboard goes to the new chat's page, and
// what is typed next is its message, not a search.
TEST_P(VelkinKeyboardTest, ANewChatStartedWithPlusTakesWhatIsTypedAndIsReadWhereItShows)
{
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Hello to you."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    writeChats({ QStringLiteral("Alpha plans"), QStringLiteral("Beta notes"), QStringLiteral("Gamma list") }, 2);
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ControlCensus census(*bus, velkin->pid());
    ASSERT_EQ(openHome(*velkin, census, 3).size(), 3);

    ASSERT_TRUE(tabTo(census, QStringLiteral("AXTextField"), QStringLiteral("Search"))) << census.focused().toStdString();
    type(QStringLiteral("Gam"));
    ASSERT_TRUE(runUntil([&] { return rowsOf(census.windows(notch)).size() == 1; }, 10s));
    // A click on "+" takes no keyboard; a screen reader's press neither.
    ASSERT_TRUE(pressNamed(census, notch, QStringLiteral("AXButton"), QStringLiteral("New chat")));
    const QString talk = ShortcutHints::talkPill(ShortcutBinding::standard(ShortcutAction::PushToTalk));
    EXPECT_TRUE(runUntil([&] { return census.focused() == censusRules::described(QStringLiteral("AXButton"), talk); }, 10s))
        << census.focused().toStdString();
    ASSERT_TRUE(askByKeys(QStringLiteral("Hello there"))) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return chats().contains("Hello to you."); }, 20s)) << chats().toStdString();

    // The search cleared, the new chat shows third, under the pinned ones,
    // and is read third.
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXTextField"), QStringLiteral("Search"))) << census.focused().toStdString();
    EXPECT_EQ(censusRules::described(QStringLiteral("AXTextField"), QStringLiteral("Search")), census.focused());
    key(QStringLiteral("ctrl+a"));
    key(QStringLiteral("BackSpace"));
    QList<CensusControl> rows;
    ASSERT_TRUE(runUntil([&] { return (rows = rowsOf(census.windows(notch))).size() == 4; }, 10s))
        << censusRules::listing(census.windows(notch));
    EXPECT_TRUE(rows[2].name.contains(u"Hello there")) << rows[2].name.toStdString();
    read(census, notch, QStringLiteral("home, a chat arrived third"), 8);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A long chat read by keys: Tab reaches its messages, which Page Up and Page
// Down, Up and Down and Control with Home or End scroll; older messages
// paged in above are read before the others; "Jump to bottom", pressed by
// keys, hands the keyboard on to the composer as it goes.
TEST_P(VelkinKeyboardTest, ALongChatIsScrolledByKeys)
{
    writeChats({ QStringLiteral("A long story") }, 0, 60);
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ControlCensus census(*bus, velkin->pid());
    const QList<CensusControl> rows = openHome(*velkin, census, 1);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXRow"), rows[0].name)) << census.focused().toStdString();
    key(QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return census.windows(notch).value(0).reads(QStringLiteral("Answer 60 of A long story, a line long enough to take the page's width and more.")); }, 10s));
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXList"), QStringLiteral("Messages"))) << census.focused().toStdString();
    const auto jumpShows = [&] { return homeControl(census, QStringLiteral("AXButton"), QStringLiteral("Jump to bottom")).has_value(); };
    EXPECT_FALSE(jumpShows());

    key(QStringLiteral("Prior"));
    EXPECT_TRUE(runUntil(jumpShows, 10s)) << "Page Up did not scroll";
    key(QStringLiteral("Next"));
    EXPECT_TRUE(runUntil([&] { return !jumpShows(); }, 10s)) << "Page Down did not scroll";
    for (int press = 0; press < 3; ++press)
        key(QStringLiteral("Up"));
    EXPECT_TRUE(runUntil(jumpShows, 10s)) << "Up did not scroll";
    for (int press = 0; press < 3; ++press)
        key(QStringLiteral("Down"));
    EXPECT_TRUE(runUntil([&] { return !jumpShows(); }, 10s)) << "Down did not scroll";

    // Control and Home again until the chat's first question shows, the
    // older messages paged in on the way.
    EXPECT_TRUE(runUntil([&] {
        key(QStringLiteral("ctrl+Home"));
        return QTest::qWaitFor([&] { return census.windows(notch).value(0).reads(QStringLiteral("A long story")); }, 1000);
    }, 30s)) << "the chat's start never showed";
    read(census, notch, QStringLiteral("home, long chat at its start"), 8);
    key(QStringLiteral("ctrl+End"));
    EXPECT_TRUE(runUntil([&] { return !jumpShows(); }, 10s)) << "Control and End did not scroll to the end";

    key(QStringLiteral("Prior"));
    ASSERT_TRUE(runUntil(jumpShows, 10s));
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXButton"), QStringLiteral("Jump to bottom"))) << census.focused().toStdString();
    key(QStringLiteral("space"));
    EXPECT_TRUE(runUntil([&] { return !jumpShows(); }, 10s));
    const QString talk = ShortcutHints::talkPill(ShortcutBinding::standard(ShortcutAction::PushToTalk));
    EXPECT_TRUE(runUntil([&] { return census.focused() == censusRules::described(QStringLiteral("AXButton"), talk); }, 10s))
        << census.focused().toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// On a desktop without a tray, whose item's menu holds the only other Quit:
// home offers Quit among its buttons, which Tab reaches and Return presses,
// and Ctrl+Q quits from each of the program's windows. Either quits as the
// tray's Quit does, through the same steps.
TEST_P(VelkinKeyboardTest, WithoutATrayTheKeyboardQuitsFromHomeAndFromEveryWindow)
{
    writeChats({ QStringLiteral("Bread for the weekend") });
    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    const QString quitSteps = QStringLiteral("Quit: agent runs stopped, relay stopped, chats and suggestions saved");
    const auto quits = [&](Velkin& velkin, const QString& how) {
        EXPECT_EQ(velkin.waitForExit(), 0) << how.toStdString();
        EXPECT_TRUE(velkin.log().contains(quitSteps)) << how.toStdString() << "\n" << velkin.log().join(u'\n').toStdString();
    };
    const auto homeAfterRestart = [&](Velkin& velkin, ControlCensus& census) {
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Session confirmed")));
        ASSERT_EQ(openHome(velkin, census, 1).size(), 1);
    };

    // Signed out, the sign-in card holds the keyboard.
    {
        auto velkin = launch();
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Intro card shown")));
        EXPECT_TRUE(velkin->log().contains(QStringLiteral("The desktop has no tray: the status item shows once one appears")));
        ControlCensus census(*bus, velkin->pid());
        ASSERT_TRUE(keyboardComesTo(census, [](const QString& focused) { return focused.startsWith(u"AXButton '"); },
            QStringLiteral("sign-in card")));
        key(QStringLiteral("ctrl+q"));
        quits(*velkin, QStringLiteral("Ctrl+Q on the sign-in card"));
    }
    // Home's Quit.
    {
        auto velkin = launch();
        ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
        ControlCensus census(*bus, velkin->pid());
        ASSERT_EQ(openHome(*velkin, census, 1).size(), 1);
        ASSERT_TRUE(tabTo(census, QStringLiteral("AXButton"), QStringLiteral("Quit Velkin"))) << census.focused().toStdString();
        read(census, notch, QStringLiteral("home, quit offered"), 8);
        key(QStringLiteral("Return"));
        quits(*velkin, QStringLiteral("home's Quit"));
    }
    // Ctrl+Q in home.
    {
        auto velkin = launch();
        ControlCensus census(*bus, velkin->pid());
        ASSERT_NO_FATAL_FAILURE(homeAfterRestart(*velkin, census));
        key(QStringLiteral("ctrl+q"));
        quits(*velkin, QStringLiteral("Ctrl+Q in home"));
    }
    // Ctrl+Q in the settings window.
    {
        auto velkin = launch();
        ControlCensus census(*bus, velkin->pid());
        ASSERT_NO_FATAL_FAILURE(homeAfterRestart(*velkin, census));
        ASSERT_TRUE(tabTo(census, QStringLiteral("AXButton"), QStringLiteral("Settings"))) << census.focused().toStdString();
        key(QStringLiteral("Return"));
        ASSERT_TRUE(runUntil([&] {
            const QString settings = XWindows::shown(*display, QStringLiteral("Settings")).value(0);
            return !settings.isEmpty() && XWindows::focused(*display) == settings;
        }, 20s)) << "the settings window has not the keyboard";
        key(QStringLiteral("ctrl+q"));
        quits(*velkin, QStringLiteral("Ctrl+Q in the settings"));
    }
}

// With a tray on the desktop, its item's menu offers Quit, and home does not.
TEST_P(VelkinKeyboardTest, WithATrayHomeLeavesQuitToTheTray)
{
    if (const std::optional<QString> why = startTray(QStringLiteral("bottom")))
        GTEST_SKIP() << why->toStdString();
    ASSERT_TRUE(trayIsUp()) << "the tray did not take the selection";
    std::unique_ptr<Velkin> velkin;
    std::unique_ptr<ControlCensus> census;
    ASSERT_NO_FATAL_FAILURE(openHomeWithAChat(velkin, census));
    EXPECT_TRUE(velkin->log().contains(QStringLiteral("Status item installed")));
    const QList<WindowCensus> home = read(*census, notch, QStringLiteral("home, with a tray"), 8);
    EXPECT_TRUE(home.value(0).find(QStringLiteral("AXButton"), QStringLiteral("Settings"))) << censusRules::listing(home);
    EXPECT_FALSE(home.value(0).find(QStringLiteral("AXButton"), QStringLiteral("Quit Velkin"))) << censusRules::listing(home);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The settings opened by keys from home have the keyboard on the row of the
// page they show, each time they open: a keyboard user and a screen reader
// start there, not on a window with no control focused.
TEST_P(VelkinKeyboardTest, TheSettingsOpenWithTheKeyboardOnTheirPage)
{
    std::unique_ptr<Velkin> velkin;
    std::unique_ptr<ControlCensus> census;
    ASSERT_NO_FATAL_FAILURE(openHomeWithAChat(velkin, census));
    const QString general = SettingsPages::title(SettingsPage::General);
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(tabTo(*census, QStringLiteral("AXButton"), QStringLiteral("Settings"))) << census->focused().toStdString();
        key(QStringLiteral("Return"));
        EXPECT_TRUE(keyboardComesTo(*census, QStringLiteral("AXRadioButton"), general,
            QStringLiteral("settings, opening %1").arg(opening)));
        key(QStringLiteral("Escape"));
        ASSERT_TRUE(runUntil([&] { return census->windows(QStringLiteral("Settings")).isEmpty(); }, 10s)) << "Escape";
        ASSERT_TRUE(runUntil([&] { return census->focused().startsWith(u"AXButton"); }, 10s)) << census->focused().toStdString();
    }

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A long reply to a question typed into a long chat: the keyboard is back on
// the talk pill once it is sent, and the scroll keys move the chat from
// there, as from the messages.
TEST_P(VelkinKeyboardTest, AReplyIsScrolledFromTheTalkPillAfterATurn)
{
    QString answer;
    for (int line = 1; line <= 30; ++line)
        answer += QStringLiteral("Line %1 of a long answer.\\n\\n").arg(line);
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = QStringLiteral(R"(data: {"choices":[{"index":0,"delta":{"content":"%1"}}]})").arg(answer).toUtf8()
                + "\n\ndata: [DONE]\n\n" });
    writeChats({ QStringLiteral("A long story") }, 0, 20);
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ControlCensus census(*bus, velkin->pid());
    const QList<CensusControl> rows = openHome(*velkin, census, 1);
    ASSERT_EQ(rows.size(), 1);
    ASSERT_TRUE(tabTo(census, QStringLiteral("AXRow"), rows[0].name)) << census.focused().toStdString();
    key(QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return homeControl(census, QStringLiteral("AXButton"), QStringLiteral("Type...")).has_value(); }, 10s));
    ASSERT_TRUE(askByKeys(QStringLiteral("Tell me more"))) << velkin->log().join(u'\n').toStdString();
    ASSERT_TRUE(runUntil([&] { return chats().contains("Line 30 of a long answer."); }, 20s)) << chats().toStdString();
    const QString talk = talkPill();
    ASSERT_TRUE(runUntil([&] { return census.focused() == talk; }, 10s)) << census.focused().toStdString();
    const auto jumpShows = [&] { return homeControl(census, QStringLiteral("AXButton"), QStringLiteral("Jump to bottom")).has_value(); };
    ASSERT_TRUE(runUntil([&] { return !jumpShows(); }, 10s)) << "the chat is not at its end after the reply";

    const struct {
        QString press;
        bool scrolledUp;
    } presses[] = {
        { QStringLiteral("Prior"), true },
        { QStringLiteral("Next"), false },
        { QStringLiteral("Up"), true },
        { QStringLiteral("ctrl+End"), false },
        { QStringLiteral("ctrl+Home"), true },
    };
    for (const auto& press : presses) {
        // Up moves a line: three make sure of a move past the end's slack.
        for (int times = press.press == u"Up" ? 3 : 1; times > 0; --times)
            key(press.press);
        EXPECT_TRUE(runUntil([&] { return jumpShows() == press.scrolledUp; }, 10s)) << press.press.toStdString() << " did not scroll";
        EXPECT_EQ(census.focused(), talk) << "after " << press.press.toStdString();
    }

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A new chat's page can be typed into from anywhere, its composer's field
// showing only then: a screen reader and a keyboard user find the way to it
// by role and name there as in a chat, and its press opens the field with
// the keyboard in it.
TEST_P(VelkinKeyboardTest, ANewChatsComposerIsFoundByRoleAndName)
{
    std::unique_ptr<Velkin> velkin;
    std::unique_ptr<ControlCensus> census;
    ASSERT_NO_FATAL_FAILURE(openNewChat(velkin, census));
    read(*census, notch, QStringLiteral("home, new chat"), 6);
    ASSERT_NO_FATAL_FAILURE(openTextForm(*census));
    type(QStringLiteral("a new question"));
    EXPECT_TRUE(runUntil([&] {
        for (const CensusControl& control : census->windows(notch).value(0).controls) {
            if (control.role == u"AXTextArea" && control.value == u"a new question")
                return true;
        }
        return false;
    }, 10s)) << censusRules::listing(census->windows(notch));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A screen reader asks for a field's words at offsets it took from the bus's
// events before the field's text shrank, and then emptied: each answer lies
// within the text the field holds now, and the program warns of no position
// out of range.
TEST_P(VelkinKeyboardTest, AFieldThatShrankIsReadWithinItsTextAtTheOffsetsAScreenReaderKept)
{
    std::unique_ptr<Velkin> velkin;
    std::unique_ptr<ControlCensus> census;
    ASSERT_NO_FATAL_FAILURE(openNewChat(velkin, census));
    ASSERT_NO_FATAL_FAILURE(openTextForm(*census));
    const AccessibilityNode field = census->focusedControl().node;
    const auto ask = [&](const QString& method, const QVariantList& arguments) {
        return census->ask(field, Atspi::textInterface, method, arguments);
    };
    const auto text = [&] { return ask(QStringLiteral("GetText"), { 0, -1 }).arguments().value(0).toString(); };
    const QString written = QStringLiteral("bread and butter for the weekend");
    type(written);
    ASSERT_TRUE(runUntil([&] { return text() == written; }, 10s)) << text().toStdString();
    const qsizetype logged = velkin->rawLog().size();

    // The offsets a screen reader kept from the text as written: its end,
    // and the second character, in its first word.
    const int end = int(written.size());
    // AT-SPI's word and line boundaries. Qt 6.4's bridge serves no
    // GetStringAtOffset, for which a screen reader asks these instead.
    constexpr quint32 wordStart = 1;
    constexpr quint32 lineStart = 5;
    const struct {
        QString method;
        QVariantList arguments;
    } asks[] = {
        { QStringLiteral("GetTextAtOffset"), { end, wordStart } },
        { QStringLiteral("GetTextAtOffset"), { end, lineStart } },
        { QStringLiteral("GetTextAfterOffset"), { end, wordStart } },
        { QStringLiteral("GetTextBeforeOffset"), { 1, wordStart } },
    };
    for (const QString& now : { QStringLiteral("bread"), QString() }) {
        key(QStringLiteral("ctrl+a"));
        if (now.isEmpty())
            key(QStringLiteral("BackSpace"));
        else
            type(now);
        ASSERT_TRUE(runUntil([&] { return text() == now; }, 10s)) << text().toStdString();
        const std::string stage = "in '" + now.toStdString() + "': ";

        const QDBusMessage whole = ask(QStringLiteral("GetText"), { 0, end });
        EXPECT_EQ(whole.arguments().value(0).toString(), now) << stage << whole.errorMessage().toStdString();
        // Each piece is the text between the offsets it gives, all within
        // the text.
        for (const auto& asked : asks) {
            const QDBusMessage answer = ask(asked.method, asked.arguments);
            const std::string call = stage + asked.method.toStdString() + "(" + std::to_string(asked.arguments[0].toInt())
                + ", " + std::to_string(asked.arguments[1].toUInt()) + ")";
            ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage) << call << ": " << answer.errorMessage().toStdString();
            const QVariantList piece = answer.arguments();
            ASSERT_EQ(piece.size(), 3) << call;
            const int from = piece[1].toInt();
            const int to = piece[2].toInt();
            EXPECT_TRUE(0 <= from && from <= to && to <= now.size()) << call << " gave " << from << " to " << to;
            EXPECT_EQ(piece[0].toString(), now.mid(from, to - from)) << call << " gave " << from << " to " << to;
        }
    }

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
    // Read once it ended, when all it wrote has come.
    const QByteArray warnings = velkin->rawLog().mid(logged);
    EXPECT_FALSE(warnings.contains("QTextCursor::setPosition")) << warnings.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Desktops, VelkinKeyboardTest,
    testing::Values(std::nullopt, std::optional(WindowManagerKind::Openbox)),
    [](const testing::TestParamInfo<std::optional<WindowManagerKind>>& info) {
        return info.param ? toString(*info.param) : std::string("Bare");
    });

} // namespace
} // namespace velkin
