#include "VelkinProgramTest.h"

#include "ControlCensus.h"
#include "Core/HomeLayout/ChatRowMenu.h"
#include "Core/Presence/DockCopy.h"
#include "Core/Wozzles/WozzleCopy.h"
#include "Core/Settings/SettingsPage.h"
#include "Core/Settings/SettingsWords.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Tour/TourCopy.h"
#include "TestSupport/OrcaScreenReader.h"
#include "TestSupport/WindowManager.h"

#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Every text of `expected` that flat review did not read, for the failure.
QStringList unread(const QStringList& reviewed, const QStringList& expected)
{
    const QString all = reviewed.join(u' ');
    QStringList missing;
    for (const QString& words : expected) {
        if (!all.contains(words))
            missing.append(words);
    }
    return missing;
}

// The program worked by the keyboard alone while Debian's Orca runs on its
// desktop, as a blind user works it: what Orca logs as presented is what the
// user hears. Under Openbox, since a user runs a window manager. Each test is
// one walk that checks many steps: Orca takes seconds to start.
class VelkinOrcaTest : public VelkinVoiceTest {
protected:
    void SetUp() override
    {
        VelkinVoiceTest::SetUp();
        if (IsSkipped())
            return;
        try {
            manager = std::make_unique<WindowManager>(*display, WindowManagerKind::Openbox);
            orca = std::make_unique<OrcaScreenReader>(environment);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    void TearDown() override
    {
        orca.reset();
        manager.reset();
    }

    void key(const QString& name) const { pressKey(*display, name); }

    // Whether Orca presents each of `words`, in this order, after `mark`
    // within the limit (what it says to one object comes in several
    // utterances: the question, the answer, its role); what it said instead
    // recorded as the failure.
    bool hears(qsizetype mark, const QStringList& words, const QString& stage, std::chrono::milliseconds limit = 20s)
    {
        const auto holds = [&] {
            const QString said = orca->presentedSince(mark).join(u' ');
            qsizetype from = 0;
            for (const QString& word : words) {
                from = said.indexOf(word, from);
                if (from < 0)
                    return false;
                from += word.size();
            }
            return true;
        };
        const bool heard = waitUntil(holds, limit);
        if (!heard)
            ADD_FAILURE() << "at " << stage.toStdString() << " Orca did not say \"" << words.join(QStringLiteral(" … ")).toStdString()
                          << "\"; it said:\n" << orca->heardSince(mark);
        return heard;
    }

    bool hears(qsizetype mark, const QString& words, const QString& stage, std::chrono::milliseconds limit = 20s)
    {
        return hears(mark, QStringList { words }, stage, limit);
    }

    // What Orca's flat review reads of the window that has the keyboard,
    // line by line from its top: review mode on, to the top, then down line
    // after line until the lines come round again; review mode off.
    QStringList reviewed()
    {
        const qsizetype start = orca->mark();
        key(QStringLiteral("KP_Subtract"));
        waitUntil([&] { return orca->mark() > start; }, 5s);
        QStringList lines;
        const auto step = [&](const QString& press) {
            const qsizetype before = orca->mark();
            key(press);
            waitUntil([&] { return orca->mark() > before; }, 3s);
            return orca->presentedSince(before).join(u' ');
        };
        for (int up = 0; up < 30; ++up) {
            const QString line = step(QStringLiteral("KP_Home"));
            if (line.isEmpty() || lines.contains(line))
                break;
            lines.append(line);
        }
        lines.clear();
        lines.append(step(QStringLiteral("KP_Up")));
        for (int down = 0; down < 30; ++down) {
            const QString line = step(QStringLiteral("KP_Page_Up"));
            if (line.isEmpty() || line == lines.last())
                break;
            lines.append(line);
        }
        key(QStringLiteral("KP_Subtract"));
        return lines;
    }

    // What of `expected` flat review leaves unread, reviewing again (three
    // times at most) while some is: Orca may still be taking a new page's
    // objects in at the first, while a page whose objects it was never told
    // of stays unread however often. The last review's lines go to `lines`.
    QStringList unreadOnReview(const QStringList& expected, QStringList& lines)
    {
        QStringList missing;
        for (int review = 0; review < 3; ++review) {
            lines = reviewed();
            missing = unread(lines, expected);
            if (missing.isEmpty())
                break;
        }
        return missing;
    }

    // A new user's first run by keys, heard through Orca: each page of the
    // intro card is read with its words as it comes (flat review finds them all,
    // not only the step that was on the card as Orca started), the survey's
    // answers with their question, and every page of the permission panel, which
    // changes by renaming its button, as a new page.
    void walkTheFirstRun()
    {
        server->answer("POST", QStringLiteral("/v1/me/attribution"), FakeAnswer::empty(204));
        server->answer("POST", QStringLiteral("/v1/voice/speech"), FakeAnswer::empty(500));
        writeFile(QStringLiteral("config/Velkin/preferences.json"),
            R"({"serverURL":")" + server->baseURL().toEncoded() + R"("})");
        qsizetype mark = orca->mark();
        auto velkin = launch();
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Intro card shown")));
        ControlCensus census(*bus, velkin->pid());
        hears(mark, QStringLiteral("Sign in with Google"), QStringLiteral("intro, welcome"));
        QStringList welcome;
        EXPECT_EQ(unreadOnReview({ QStringLiteral("Welcome to Velkin."),
                               QStringLiteral("A tiny AI buddy that lives on your computer."),
                               QStringLiteral("Sign in with Google") },
                      welcome),
            QStringList())
            << welcome.join(u'\n').toStdString();

        // Return signs in through the browser, and the button that keeps
        // the keyboard says so; the link comes back.
        mark = orca->mark();
        const QString state = signInState();
        ASSERT_FALSE(state.isEmpty()) << velkin->log().join(u'\n').toStdString();
        hears(mark, { QStringLiteral("Signing in\u2026"), QStringLiteral("push button") }, QStringLiteral("intro, signing in"));
        mark = orca->mark();
        EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);

        // The survey: its first answer has the keyboard and is read with the
        // question; flat review reads the question and every answer.
        const QString card = QStringLiteral("Velkin intro");
        ASSERT_TRUE(runUntil([&] {
            const QList<WindowCensus> shown = census.windows(card);
            return !shown.isEmpty() && shown.first().find(QStringLiteral("AXRadioButton"), QStringLiteral("Other"));
        }, 20s)) << velkin->log().join(u'\n').toStdString();
        hears(mark, { QStringLiteral("How\u2019d you find this?"), QStringLiteral("radio button") }, QStringLiteral("intro, survey"));
        QStringList survey;
        EXPECT_EQ(unreadOnReview({ QStringLiteral("How\u2019d you find this?"), QStringLiteral("Other"),
                               QStringLiteral("Back") },
                      survey),
            QStringList())
            << survey.join(u'\n').toStdString();

        const auto other = census.windows(card).value(0).find(QStringLiteral("AXRadioButton"), QStringLiteral("Other"));
        ASSERT_TRUE(other);
        ASSERT_TRUE(runUntil([&] {
            census.press(*other);
            return waitUntil([&] {
                const auto requests = server->requests();
                return std::any_of(requests.begin(), requests.end(),
                    [](const ReceivedRequest& request) { return request.path == u"/v1/me/attribution"; });
            }, 1500ms);
        }, 15s));

        // The style, a page made after Orca started: its tiles are read as
        // they take the keyboard, and flat review finds its words.
        mark = orca->mark();
        ASSERT_TRUE(runUntil([&] {
            const QList<WindowCensus> shown = census.windows(card);
            return !shown.isEmpty() && shown.first().find(QStringLiteral("AXButton"), QStringLiteral("Continue"))
                && !shown.first().find(QStringLiteral("AXRadioButton"), QStringLiteral("Other"));
        }, 20s));
        hears(mark, QStringLiteral("radio button"), QStringLiteral("intro, style"));
        QList<CensusControl> tiles;
        for (const CensusControl& control : census.windows(card).value(0).controls) {
            if (control.role == u"AXRadioButton")
                tiles.append(control);
        }
        ASSERT_EQ(tiles.size(), 2);
        QStringList style;
        EXPECT_EQ(unreadOnReview({ QStringLiteral("Choose a look."), tiles[0].name, tiles[1].name,
                               QStringLiteral("Continue"), QStringLiteral("Back") },
                      style),
            QStringList())
            << style.join(u'\n').toStdString();
        std::sort(tiles.begin(), tiles.end(), [](const auto& a, const auto& b) { return a.frame.x() < b.frame.x(); });
        mark = orca->mark();
        key(QStringLiteral("Right"));
        hears(mark, tiles[1].name, QStringLiteral("intro, second style"));
        mark = orca->mark();
        ASSERT_TRUE(runUntil([&] {
            if (census.focused() == censusRules::described(tiles[1].role, tiles[1].name))
                key(QStringLiteral("space"));
            return waitUntil([&] { return preference(QStringLiteral("buddyStyle")) == QStringLiteral("puffPals"); }, 1s);
        }, 15s));
        ASSERT_TRUE(runUntil([&] { return census.focused() == censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Continue")); }, 10s));
        hears(mark, { QStringLiteral("Continue"), QStringLiteral("push button") }, QStringLiteral("intro, style picked"));
        mark = orca->mark();
        key(QStringLiteral("Return"));

        // The colour: its dots, read as they take the keyboard; flat review
        // reads them all.
        ASSERT_TRUE(runUntil([&] {
            return census.windows(card).value(0).find(QStringLiteral("AXRadioButton"), QStringLiteral("Yellow")).has_value();
        }, 20s)) << velkin->log().join(u'\n').toStdString();
        hears(mark, QStringLiteral("radio button"), QStringLiteral("intro, colour"));
        QStringList colour;
        EXPECT_EQ(unreadOnReview({ QStringLiteral("Pick a color"), QStringLiteral("Red"), QStringLiteral("Blue"),
                               QStringLiteral("Yellow"), QStringLiteral("Green"), QStringLiteral("Back") },
                      colour),
            QStringList())
            << colour.join(u'\n').toStdString();
        ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXRadioButton"), QStringLiteral("Yellow"))) << census.focused().toStdString();
        mark = orca->mark();
        ASSERT_TRUE(runUntil([&] {
            key(QStringLiteral("space"));
            return waitUntil([&] { return preference(QStringLiteral("buddyColorHex")) == QStringLiteral("#D39F17"); }, 1s);
        }, 15s));

        // The companion says hi; "Give me a home" is read as it takes the
        // keyboard.
        hears(mark, { QStringLiteral("Give me a home"), QStringLiteral("push button") }, QStringLiteral("intro, hi"), 30s);
        ASSERT_TRUE(runUntil([&] {
            key(QStringLiteral("Return"));
            return waitUntil([&] { return velkin->log().contains(QStringLiteral("Intro finished")); }, 500ms);
        }, 30s)) << velkin->log().join(u'\n').toStdString();

        // The permission panel: each page is a new page, read with its title,
        // button and subtitle as its button takes the keyboard, the last one's
        // "Meet Velkin" too; Orca is never handed a rename it cannot speak.
        mark = orca->mark();
        ASSERT_TRUE(velkin->waitForLine(QRegularExpression(QStringLiteral("^Permission panel on \\S+$"))));
        hears(mark, { QStringLiteral("I live in your notch now."), QStringLiteral("Let's start"), QStringLiteral("push button"),
                        QStringLiteral("Need permissions to get started.") },
            QStringLiteral("permission panel, first page"));
        // Each page that came under the keyboard is a new object on the bus.
        QStringList renamed;
        ASSERT_TRUE(runUntil([&] {
            if (velkin->log().contains(QStringLiteral("Permission panel closed")))
                return true;
            const CensusFocus before = census.focusedControl();
            key(QStringLiteral("Return"));
            QTest::qWait(TestTime::milliseconds(700ms));
            if (const QString fault = censusRules::pageChangeFaultOf(before, census.focusedControl()); !fault.isEmpty())
                renamed.append(fault);
            return false;
        }, 60s)) << velkin->log().join(u'\n').toStdString();
        EXPECT_EQ(renamed, QStringList());
        hears(mark, { QStringLiteral("All set."), QStringLiteral("Meet Velkin"), QStringLiteral("push button") },
            QStringLiteral("permission panel, last page"));
        EXPECT_EQ(orca->refused(), QStringList());

        // The Show me panel's button, then the tour card's microphone step,
        // whose picker is read by what it does.
        mark = orca->mark();
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: Show me panel"), 30s)) << velkin->log().join(u'\n').toStdString();
        hears(mark, { QStringLiteral("Show me"), QStringLiteral("push button") }, QStringLiteral("Show me panel"));
        mark = orca->mark();
        ASSERT_TRUE(runUntil([&] {
            key(QStringLiteral("Return"));
            return waitUntil([&] { return velkin->log().contains(QStringLiteral("Tour: card on step 0")); }, 1500ms);
        }, 20s)) << velkin->log().join(u'\n').toStdString();
        hears(mark, { QStringLiteral("Microphone"), QStringLiteral("push button") }, QStringLiteral("tour card, microphone"));

        std::cout << "[orca] all:\n" << orca->heardSince(0) << "\n";
        velkin->signal(SIGTERM);
        EXPECT_EQ(velkin->waitForExit(), 0);
    }

    // Home opened by its shortcut, walked round by Tab: each stop is a
    // control the bus says is shown, and Orca reads its name.
    void walkRoundHome()
    {
        auto velkin = launch();
        ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
        ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
        ControlCensus census(*bus, velkin->pid());
        const WindowCensus home = census.windows(QStringLiteral("Velkin notch")).value(0);
        QStringList shown;
        for (const CensusControl& control : home.controls)
            shown.append(censusRules::described(control.role, control.name));
        const QString start = census.focused();
        QString reached = start;
        int stops = 0;
        for (; stops < 60; ++stops) {
            const qsizetype mark = orca->mark();
            reached = pressAndFollow(census, *display, QStringLiteral("Tab"), reached);
            if (reached == start)
                break;
            const auto control = std::find_if(home.controls.begin(), home.controls.end(),
                [&](const CensusControl& each) { return censusRules::described(each.role, each.name) == reached; });
            EXPECT_TRUE(control != home.controls.end()) << reached.toStdString() << " has the keyboard but is not shown; shown are "
                                 << shown.join(QStringLiteral(", ")).toStdString();
            if (control != home.controls.end() && !control->name.isEmpty())
                hears(mark, control->name, QStringLiteral("home, Tab to ") + reached, 10s);
        }
        EXPECT_GT(stops, 3) << "Tab went round home in " << stops << " stops";
        velkin->signal(SIGTERM);
        EXPECT_EQ(velkin->waitForExit(), 0);
    }

    std::unique_ptr<WindowManager> manager;
    std::unique_ptr<OrcaScreenReader> orca;
};

TEST_F(VelkinOrcaTest, TheFirstRunIsHeardPageByPage)
{
    walkTheFirstRun();
}

// The program at scale 2, as a desktop sets it (Xft.dpi) on a large
// monitor: the X server's pixels are twice Qt's logical ones, and what Orca
// reads of a window, it finds by the places the bus gives in the server's.
class VelkinOrcaAtScaleTwoTest : public VelkinOrcaTest {
protected:
    VelkinOrcaAtScaleTwoTest() { screenSize = QSize(2560, 1600); }

    void SetUp() override
    {
        VelkinOrcaTest::SetUp();
        if (IsSkipped())
            return;
        try {
            display->setScale(2);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }
};

TEST_F(VelkinOrcaAtScaleTwoTest, TheFirstRunIsHeardPageByPage)
{
    walkTheFirstRun();
}

TEST_F(VelkinOrcaAtScaleTwoTest, HomeIsHeardStopByStop)
{
    walkRoundHome();
}

// Every name the bus has on `window`: its texts' and its controls'.
QStringList namesOn(const WindowCensus& window)
{
    QStringList names;
    for (const QList<CensusControl>& nodes : { window.texts, window.controls }) {
        for (const CensusControl& node : nodes) {
            if (!node.name.isEmpty() && !names.contains(node.name))
                names.append(node.name);
        }
    }
    return names;
}

// The welcome tour's card by keys, heard through Orca, which was running
// before the card came: Skip demo to the closing card, then Back step by
// step. Each step is read as it comes, from the control that takes the
// keyboard, and flat review reads every word the card has on the bus then,
// on the steps that came after the card as on the first.
TEST_F(VelkinOrcaTest, TheTourCardIsHeardStepByStep)
{
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"hasCompletedIntro":true,"hasCompletedPermissions":true,"serverURL":")" + server->baseURL().toEncoded()
            + R"("})");
    server->answer("POST", QStringLiteral("/v1/voice/speech"), FakeAnswer::empty(500));
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ControlCensus census(*bus, velkin->pid());
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: Show me panel"), 30s)) << velkin->log().join(u'\n').toStdString();
    qsizetype mark = orca->mark();
    ASSERT_TRUE(runUntil([&] {
        key(QStringLiteral("Return"));
        return waitUntil([&] { return velkin->log().contains(QStringLiteral("Tour: card on step 0")); }, 1500ms);
    }, 20s)) << velkin->log().join(u'\n').toStdString();
    hears(mark, { QStringLiteral("Microphone"), QStringLiteral("push button") }, QStringLiteral("tour card, microphone"));

    const QString card = QStringLiteral("Velkin tour card");
    const auto steps = [&](int step) { return velkin->log().count(QStringLiteral("Tour: step %1").arg(step)); };
    // Once the card shows `step` alone, what flat review did not read of
    // what the bus has on it both before and after the review (a status
    // that changes meanwhile, the interview's pill, is read as it was).
    const auto unreadOn = [&](TourStep step) {
        const QString title = TourCopy::title(step);
        const QString stage = QStringLiteral("tour step %1").arg(TourSteps::index(step));
        WindowCensus shown;
        EXPECT_TRUE(runUntil([&] {
            shown = census.windows(card).value(0);
            const QStringList names = namesOn(shown);
            return names.contains(title) && std::none_of(TourSteps::all().begin(), TourSteps::all().end(),
                [&](TourStep other) { return other != step && names.contains(TourCopy::title(other)); });
        }, 20s)) << stage.toStdString() << "\n" << censusRules::listing({ shown });
        EXPECT_TRUE(namesOn(shown).contains(TourCopy::body(step))) << stage.toStdString() << "\n" << censusRules::listing({ shown });
        // Reviewed again while words are missing, as unreadOnReview does: a
        // busy Orca may still hold the step before's words at the first.
        QStringList lines;
        QStringList missing;
        for (int review = 0; review < 3; ++review) {
            lines = reviewed();
            const QStringList after = namesOn(census.windows(card).value(0));
            QStringList expected { title, TourCopy::body(step) };
            for (const QString& name : namesOn(shown)) {
                if (after.contains(name) && !expected.contains(name))
                    expected.append(name);
            }
            missing = unread(lines, expected);
            if (missing.isEmpty())
                break;
        }
        EXPECT_EQ(missing, QStringList()) << "flat review on " << stage.toStdString() << " read:\n"
                                          << lines.join(u'\n').toStdString();
    };
    unreadOn(TourStep::MicTest);

    // Skip demo to the closing card, whose Show me takes the keyboard.
    mark = orca->mark();
    ASSERT_TRUE(pressUntil(census, *display, card, QStringLiteral("AXButton"), TourCopy::skip(), QStringLiteral("space"),
        [&] { return steps(6) == 1; })) << velkin->log().join(u'\n').toStdString();
    hears(mark, { TourCopy::showMeButton(), QStringLiteral("push button") }, QStringLiteral("tour step 6"));
    unreadOn(TourStep::Finale);

    // Back, step by step to the talk step. A step that waits for the talk
    // keys gives its title the keyboard, which is read; the interview gives
    // it to its pill, read with words that follow the interview, which its
    // own tests check.
    for (const TourStep step : { TourStep::Type, TourStep::Circle, TourStep::Draw, TourStep::Interview, TourStep::Talk }) {
        const int index = TourSteps::index(step);
        mark = orca->mark();
        ASSERT_TRUE(pressUntil(census, *display, card, QStringLiteral("AXButton"), TourCopy::back(), QStringLiteral("Return"),
            [&] { return steps(index) == 1; })) << velkin->log().join(u'\n').toStdString();
        if (step != TourStep::Interview)
            hears(mark, TourCopy::title(step), QStringLiteral("tour step %1").arg(index));
        unreadOn(step);
    }

    std::cout << "[orca] all:\n" << orca->heardSince(0) << "\n";
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Home by keys, heard through Orca: a typed question's reply is announced
// as it comes while the keyboard stays in the field, and its link is read as
// a link; a chat opened with Return on its row is announced, the row's menu
// opens on its first item, Pin says that it pinned, and the delete question
// is read with the answer that has the keyboard; the settings are read as
// they open, and a choice with the name of its group.
TEST_F(VelkinOrcaTest, HomeIsHeardThroughATurnTheRowMenuAndTheSettings)
{
    storeChats([](ChatStore& chats) {
        for (const QString& title : { QStringLiteral("Bread for the weekend"), QStringLiteral("Seeds for spring") }) {
            const auto chat = chats.appendUser(title, ChatTurnTarget::newChat());
            const QUuid reply = chats.beginAssistantMessage(*chat);
            chats.finishAssistantMessage(reply, *chat, QStringLiteral("Answer about ") + title + u'.');
            chats.endTurn();
        }
    });
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ControlCensus census(*bus, velkin->pid());
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));

    // A typed question: the reply is announced as it arrives, the keyboard
    // still in the field; Tab reaches its link, which is read as a link.
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"It is in Documents, see https://example.com/help."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    qsizetype mark = orca->mark();
    ASSERT_TRUE(askByKeys(QStringLiteral("Where is my file"))) << velkin->log().join(u'\n').toStdString();
    const QString field = census.focused();
    hears(mark, QStringLiteral("It is in Documents"), QStringLiteral("home, reply"));
    EXPECT_EQ(census.focused(), field) << "the announcement moved the keyboard";
    mark = orca->mark();
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXLink"), QStringLiteral("https://example.com/help")));
    hears(mark, { QStringLiteral("https://example.com/help"), QStringLiteral("link") }, QStringLiteral("home, reply's link"));

    // Return on a row opens its chat, which is announced.
    const QString seeds = QStringLiteral("Seeds for spring");
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXRow"), seeds)) << census.focused().toStdString();
    mark = orca->mark();
    key(QStringLiteral("Return"));
    hears(mark, { seeds, QStringLiteral("opened") }, QStringLiteral("home, chat opened"));

    // The menu key opens the row's menu on its first item, read as it opens;
    // the row offers its menu on the bus too. Pin says that it pinned.
    const std::optional<CensusControl> row = census.windows(QStringLiteral("Velkin notch")).value(0).find(QStringLiteral("AXRow"), seeds);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->actions.contains(u"AXShowMenu")) << row->actions.join(u' ').toStdString();
    mark = orca->mark();
    key(QStringLiteral("Menu"));
    const QString pin = ChatRowMenu::label(ChatRowMenu::Action::Pin);
    hears(mark, pin + u'.', QStringLiteral("home, row menu"));
    EXPECT_TRUE(runUntil([&] { return census.focused() == censusRules::described(QStringLiteral("AXMenuItem"), pin); }, 10s))
        << census.focused().toStdString();
    mark = orca->mark();
    key(QStringLiteral("Return"));
    hears(mark, QStringLiteral("Pinned"), QStringLiteral("home, pinned"));

    // Delete asks first: the question is read with the answer that has the
    // keyboard.
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXRow"), seeds)) << census.focused().toStdString();
    key(QStringLiteral("shift+F10"));
    ASSERT_TRUE(runUntil([&] { return census.focused().startsWith(u"AXMenuItem"); }, 10s)) << census.focused().toStdString();
    const QString remove = ChatRowMenu::label(ChatRowMenu::Action::Delete);
    for (int down = 0; down < 8 && census.focused() != censusRules::described(QStringLiteral("AXMenuItem"), remove); ++down)
        pressAndFollow(census, *display, QStringLiteral("Down"), census.focused());
    mark = orca->mark();
    key(QStringLiteral("Return"));
    hears(mark, { QStringLiteral("Delete this chat?"), QStringLiteral("push button") }, QStringLiteral("home, delete question"));
    key(QStringLiteral("Escape"));

    // The gear opens the settings, read as they open; on the Voice page a
    // speed is read with the name of its group.
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), QStringLiteral("Settings"))) << census.focused().toStdString();
    mark = orca->mark();
    key(QStringLiteral("space"));
    hears(mark, QStringLiteral("Settings"), QStringLiteral("settings opened"));
    const QString settings = QStringLiteral("Settings");
    ASSERT_TRUE(runUntil([&] { return !census.windows(settings).isEmpty(); }, 20s));
    const QString voice = SettingsPages::title(SettingsPage::Voice);
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXRadioButton"), voice, true, 120)) << census.focused().toStdString();
    key(QStringLiteral("space"));
    ASSERT_TRUE(runUntil([&] { return census.windows(settings).value(0).find(QStringLiteral("AXRadioButton"), QStringLiteral("0.5x")).has_value(); }, 10s))
        << censusRules::listing(census.windows(settings));
    mark = orca->mark();
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXRadioButton"), QStringLiteral("0.5x"), true, 120)) << census.focused().toStdString();
    hears(mark, { SettingsWords::text(u"voice.speed").value_or(QString()).toUpper(), QStringLiteral("0.5x"), QStringLiteral("radio button") },
        QStringLiteral("settings, speech speed"));

    // On the Shortcuts page, Change starts listening for the keys and
    // becomes Cancel: a new button that takes the keyboard, which Orca reads.
    const QString shortcuts = SettingsPages::title(SettingsPage::Shortcuts);
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXRadioButton"), shortcuts, false, 120)) << census.focused().toStdString();
    key(QStringLiteral("space"));
    const QString change = SettingsWords::labelFor(SettingsWords::text(u"shortcuts.change").value_or(QString()), QStringLiteral("Push to talk"));
    const QString cancel = SettingsWords::labelFor(SettingsWords::text(u"shortcuts.cancel").value_or(QString()), QStringLiteral("Push to talk"));
    ASSERT_TRUE(runUntil([&] { return census.windows(settings).value(0).find(QStringLiteral("AXButton"), change).has_value(); }, 10s))
        << censusRules::listing(census.windows(settings));
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), change, true, 120)) << census.focused().toStdString();
    const CensusFocus changing = census.focusedControl();
    mark = orca->mark();
    key(QStringLiteral("space"));
    hears(mark, { cancel, QStringLiteral("push button") }, QStringLiteral("settings, shortcut listening"));
    const CensusFocus listening = census.focusedControl();
    EXPECT_EQ(listening.described, censusRules::described(QStringLiteral("AXButton"), cancel));
    EXPECT_EQ(censusRules::pageChangeFaultOf(changing, listening), QString());
    if (const auto stop = census.windows(settings).value(0).find(QStringLiteral("AXButton"), cancel))
        census.press(*stop);

    std::cout << "[orca] all:\n" << orca->heardSince(0) << "\n";
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// An agent's card by keys, heard through Orca: its Show me as the card
// opens; a task typed into its reply that needs the computer, and the
// question it asks in the agent's chat, opened by Show me, read with Allow
// and Don't allow.
TEST_F(VelkinOrcaTest, AnAgentsQuestionIsHeardWithItsAnswers)
{
    environment.insert(QStringLiteral("TESSARY_CODEX"), QStringLiteral(FAKE_CODEX));
    server->answer("POST", QStringLiteral("/v1/agent/tasks"), FakeAnswer::json(200, R"({"model":"model-7","region":"eu","limits":{}})"));
    storeChats([this](ChatStore& chats) { dockAgents(chats, 1, false); });
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    ControlCensus census(*bus, velkin->pid());

    // F6 to the agent's face, Return opens its card with the keyboard on
    // Show me, which Orca reads.
    key(QStringLiteral("F6"));
    ASSERT_TRUE(runUntil([&] { return census.focused().startsWith(u"AXButton 'Agent 1"); }, 10s)) << census.focused().toStdString();
    qsizetype mark = orca->mark();
    key(QStringLiteral("Return"));
    const QString showMe = DockCopy::showMe.toString();
    hears(mark, { showMe, QStringLiteral("push button") }, QStringLiteral("agent's card"));

    // A task that uses the computer, typed into the card's reply.
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXTextArea"), QStringLiteral("Reply to Agent 1…")))
        << census.focused().toStdString();
    display->run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                                                QStringLiteral("computer list the apps") });
    key(QStringLiteral("Return"));

    // Show me opens the agent's chat with the keyboard on the question's
    // first answer, read with the question; the other answer is read with
    // it too as Tab reaches it.
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), showMe)) << census.focused().toStdString();
    mark = orca->mark();
    key(QStringLiteral("Return"));
    const QString allow = WozzleCopy::allow.toString();
    ASSERT_TRUE(runUntil([&] {
        return census.windows(QStringLiteral("Velkin notch")).value(0).find(QStringLiteral("AXButton"), allow).has_value();
    }, 30s)) << censusRules::listing(census.windows(QStringLiteral("Velkin notch"))) << velkin->log().join(u'\n').toStdString();
    const WindowCensus home = census.windows(QStringLiteral("Velkin notch")).value(0);
    EXPECT_EQ(censusRules::unaskedAnswerFaults(home.texts, home.controls), QStringList()) << censusRules::listing({ home });
    EXPECT_TRUE(runUntil([&] { return census.focused() == censusRules::described(QStringLiteral("AXButton"), allow); }, 10s))
        << census.focused().toStdString();
    hears(mark, { QStringLiteral("Can I use your computer?"), allow, QStringLiteral("push button") }, QStringLiteral("Show me, Allow"));
    mark = orca->mark();
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), WozzleCopy::dontAllow.toString())) << census.focused().toStdString();
    hears(mark, { QStringLiteral("Can I use your computer?"), WozzleCopy::dontAllow.toString(), QStringLiteral("push button") },
        QStringLiteral("agent's question, Don't allow"));

    std::cout << "[orca] all:\n" << orca->heardSince(0) << "\n";
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

} // namespace
} // namespace velkin
