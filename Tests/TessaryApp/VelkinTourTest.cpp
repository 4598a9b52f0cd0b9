#include "VelkinProgramTest.h"

#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/FirstRunWalk.h"
#include "TestSupport/TestVideo.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace velkin {
namespace {

// On the card, Continue and Back, from the card window's top left corner;
// the Show me panel's button, the skip link and the closing card's Show me
// are where the first run's walk presses them.
constexpr QPoint continueButton { 250, 527 };
constexpr QPoint backLink { 36, 37 };
constexpr QPoint showMeButton = FirstRunWalk::showMeButton;
constexpr QPoint skipLink = FirstRunWalk::skipLink;
constexpr QPoint finaleShowMe = FirstRunWalk::finaleShowMe;

// A user who has walked the intro and the permission set-up but not the
// welcome tour, which starts once they are signed in.
class VelkinTourTest : public VelkinVoiceTest {
protected:
    void SetUp() override
    {
        VelkinVoiceTest::SetUp();
        if (IsSkipped())
            return;
        writeFile(QStringLiteral("config/Velkin/preferences.json"),
            R"({"hasCompletedIntro":true,"hasCompletedPermissions":true,"serverURL":")"
                + server->baseURL().toEncoded() + R"("})");
        // The starter agents' first work goes to the scripted agent program.
        environment.insert(QStringLiteral("TESSARY_CODEX"), QStringLiteral(FAKE_CODEX));
    }

    // Signs in and opens the card from the Show me panel.
    void openCard(Velkin& velkin)
    {
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
        ASSERT_NO_FATAL_FAILURE(signIn(velkin));
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Tour: Show me panel"))) << velkin.log().join(u'\n').toStdString();
        ASSERT_TRUE(clickUntilLogged(velkin, panelTitle, showMeButton, QStringLiteral("Tour: card on step 0")))
            << velkin.log().join(u'\n').toStdString();
    }

    // Straight to the closing card with the skip link, then back step by
    // step to `step`.
    void walkBackTo(Velkin& velkin, int step)
    {
        ASSERT_TRUE(clickUntilStep(velkin, skipLink, 6)) << velkin.log().join(u'\n').toStdString();
        for (int to = 5; to >= step; --to)
            ASSERT_TRUE(clickUntilStep(velkin, backLink, to)) << velkin.log().join(u'\n').toStdString();
    }

    // A screen reader finds the card's Continue, and every control on the
    // card, as the card draws them: Continue waits, dimmed, for the step to
    // be done, and reads as disabled.
    void expectContinueWaits(Velkin& velkin)
    {
        ControlCensus census(*bus, velkin.pid());
        QList<WindowCensus> card;
        std::optional<CensusControl> button;
        ASSERT_TRUE(runUntil([&] {
            card = census.windows(cardTitle);
            return (button = card.value(0).find(QStringLiteral("AXButton"), QStringLiteral("Continue"))).has_value();
        }, 20s)) << censusRules::listing(card);
        EXPECT_EQ(card.value(0).faults, QStringList());
        EXPECT_FALSE(button->isEnabled) << "Continue reads as enabled before the step was done";
    }

    // The model answers every chat with `reply`, streamed.
    void replyWith(const QString& reply)
    {
        server->answer("POST", QStringLiteral("/v1/chat"),
            { .body = "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"" + reply.toUtf8()
                    + "\"}}]}\n\ndata: [DONE]\n\n" });
    }

    // Whether a chat that carries every one of `words` reached the model.
    bool chatCarries(const QByteArrayList& words) const
    {
        const QList<ReceivedRequest> chats = requested(QStringLiteral("/v1/chat"));
        return std::any_of(chats.begin(), chats.end(), [&](const ReceivedRequest& request) {
            return std::all_of(words.begin(), words.end(), [&](const QByteArray& word) { return request.body.contains(word); });
        });
    }

    // From the start of the tour straight to its closing card, whose Show me
    // ends it; then home's tour, to its end.
    void walkThroughHome(Velkin& velkin)
    {
        server->answer("POST", QStringLiteral("/v1/voice/speech"),
            FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = clip() });
        ASSERT_NO_FATAL_FAILURE(openCard(velkin));
        ASSERT_TRUE(clickUntilStep(velkin, skipLink, 6)) << velkin.log().join(u'\n').toStdString();
        ASSERT_TRUE(clickUntilLogged(velkin, cardTitle, finaleShowMe, QStringLiteral("Tour: finale")))
            << velkin.log().join(u'\n').toStdString();
        EXPECT_TRUE(runUntil([&] { return frameOf(cardTitle).isEmpty(); }, 10s));
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Tour finished"), 60s));
        EXPECT_TRUE(preference(QStringLiteral("hasCompletedTour")).toBool());
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Home tour started")));
        EXPECT_TRUE(velkin.waitForLine(homeOpened));
        // Its line about the chat list comes once the list is outlined: the
        // outline's white top edge crosses the sidebar between the search
        // field and the list's first row, over home.
        EXPECT_TRUE(runUntil([&] { return spoke(QStringLiteral("this is home. every chat we have lands here")); }, 60s))
            << velkin.log().join(u'\n').toStdString();
        const XScreenReader screen(*display);
        const auto outlined = [&] {
            const QRect home = notchFrame();
            for (int y = 142; y < 164; ++y) {
                const Glow colour = Glow::of(screen.pixel(home.topLeft() + QPoint(150, y)));
                if (std::min({ colour.red, colour.green, colour.blue }) > 0xE0)
                    return true;
            }
            return false;
        };
        EXPECT_TRUE(runUntil(outlined, 10s)) << "the chat list is outlined over home";
        EXPECT_TRUE(velkin.waitForLine(QStringLiteral("Home tour finished"), 180s));
        EXPECT_TRUE(runUntil([&] { return preference(QStringLiteral("hasMadeStarterWozzles")).toBool(); }, 10s));
    }

    // Whether the speech service was asked to speak `words`.
    bool spoke(const QString& words) const
    {
        const QList<ReceivedRequest> speech = requested(QStringLiteral("/v1/voice/speech"));
        return std::any_of(speech.begin(), speech.end(),
            [&](const ReceivedRequest& request) { return request.body.contains(words.toUtf8()); });
    }

    QByteArray chats() const { return readFile(QStringLiteral("data/Velkin/chats.json")); }

    // A chat from before the tour, so that home lists one.
    void writeEarlierChat()
    {
        const QString data = scratch.filePath(QStringLiteral("data/Velkin"));
        QDir().mkpath(data);
        SystemClock clock;
        SystemSleeper sleeper;
        ChatStore chats({ nullptr, clock, sleeper });
        chats.appendUser(QStringLiteral("What should I bake today?"), chats.startTurn());
        FileChatArchive(data).save(chats.chats());
    }

    // An agent the server proposes.
    static QByteArray starter(const char* name)
    {
        return QByteArrayLiteral(R"({"name":")") + name
            + R"(","job":"Helps the bakery.","intro":["Hi.","I start now.","Shall I go on?"],"suggestions":[],)"
              R"("look":{"hair":1,"style":"bob","background":0}})";
    }

    // The frame of the one shown window of that title; an empty one while
    // there is none, or when it went between the search and the look.
    QRect frameOf(const QString& title) const { return FirstRunWalk::frameOf(*display, title); }

    void click(QPoint point) const
    {
        pointAt(point);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    }

    // Clicks at `point` of the window of that title until the program logs
    // `line` once more: a click before the window takes it counts for
    // nothing, and is made again.
    bool clickUntilLogged(Velkin& velkin, const QString& title, QPoint point, const QString& line,
        std::chrono::milliseconds limit = 20s)
    {
        const bool logged = FirstRunWalk(*this, velkin).clickUntilLogged(title, point, line, limit);
        EXPECT_TRUE(logged) << "not logged: " << line.toStdString();
        return logged;
    }

    // Clicks at `point` on the card until the tour goes to `step`.
    bool clickUntilStep(Velkin& velkin, QPoint point, int step, std::chrono::milliseconds limit = 20s)
    {
        return clickUntilLogged(velkin, cardTitle, point, QStringLiteral("Tour: step %1").arg(step), limit);
    }

    const QString panelTitle = QStringLiteral("Velkin tour");
    const QString cardTitle = QStringLiteral("Velkin tour card");

    QList<ReceivedRequest> requested(const QString& path, const QByteArray& method = "POST") const
    {
        QList<ReceivedRequest> found;
        for (const ReceivedRequest& request : server->requests()) {
            if (request.path == path && request.method == method)
                found.append(request);
        }
        return found;
    }
};

// Signed in, the user gets the Show me panel; its button opens the card on
// the microphone test, which lets them on once the microphone hears them.
// They talk to the companion with the talk keys, and the interview asks,
// hears their spoken answer and keeps its notes.
TEST_F(VelkinTourTest, TheUserIsHeardTalksAndIsInterviewedThroughTheCard)
{
    server->answer("POST", QStringLiteral("/v1/voice/speech"),
        FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = clip() });
    server->answer("PUT", QStringLiteral("/v1/me/notes"), FakeAnswer::json(200, "{}"));
    // The talk step's turn, the interview's reply, and its wrap-up with the
    // notes it keeps.
    server->onRequest = [this](const ReceivedRequest& request) {
        if (request.path != u"/v1/chat")
            return;
        const QString reply = request.body.contains("[NOTES]") ? QStringLiteral("Thanks, Ada! [NOTES]\\n- runs a bakery")
            : request.body.contains("[DONE]")                 ? QStringLiteral("A bakery, lovely. [DONE]")
                                                              : QStringLiteral("Nice to meet you too.");
        replyWith(reply);
    };
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(openCard(*velkin));
    EXPECT_TRUE(runUntil([&] { return frameOf(panelTitle).isEmpty() && !frameOf(cardTitle).isEmpty(); }, 10s));
    EXPECT_EQ(frameOf(cardTitle).size(), QSize(500, 571));

    // Continue waits for the microphone to hear a voice.
    QTest::qWait(TestTime::milliseconds(1500ms));
    click(frameOf(cardTitle).topLeft() + continueButton);
    QTest::qWait(TestTime::milliseconds(1s));
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Tour: step 1"))) << "Continue let the user on unheard";
    {
        const auto speaking = say(QStringLiteral("Hello there, this is my voice, testing the microphone once more."));
        EXPECT_TRUE(clickUntilStep(*velkin, continueButton, 1)) << velkin->log().join(u'\n').toStdString();
    }
    EXPECT_TRUE(preference(QStringLiteral("hasCompletedTour")).isUndefined()
        || !preference(QStringLiteral("hasCompletedTour")).toBool());


    // Talking to the companion: the words heard go to the model, and once
    // it has answered, Continue leads on to the interview.
    speechToText->finalTranscript = QStringLiteral("Hello, nice to meet you.");
    talk(QStringLiteral("Hello, nice to meet you."));
    EXPECT_TRUE(runUntil([&] { return !requested(QStringLiteral("/v1/chat")).isEmpty(); }, 30s))
        << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(requested(QStringLiteral("/v1/chat")).value(0).body.contains("Hello, nice to meet you."));
    EXPECT_TRUE(clickUntilStep(*velkin, continueButton, 2, 40s)) << velkin->log().join(u'\n').toStdString();

    // The interview reads its opening out, and a screen reader reads its
    // question on the card; it hears a spoken answer, and once the model is
    // done saves what it learnt and moves on to drawing.
    EXPECT_TRUE(runUntil([&] { return spoke(QStringLiteral("What's your story?")); }, 60s))
        << velkin->log().join(u'\n').toStdString();
    ControlCensus census(*bus, velkin->pid());
    QList<WindowCensus> card;
    EXPECT_TRUE(runUntil([&] {
        card = census.windows(cardTitle);
        const QList<CensusControl> texts = card.value(0).texts;
        return std::any_of(texts.begin(), texts.end(),
            [](const CensusControl& text) { return text.name.contains(u"What's your story?"); });
    }, 20s)) << censusRules::listing(card);
    EXPECT_EQ(card.value(0).faults, QStringList());
    speechToText->finalTranscript = QStringLiteral("I run a bakery.");
    talk(QStringLiteral("I run a bakery."));
    EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Tour: step 3"), 90s)) << velkin->log().join(u'\n').toStdString();
    // The drawing step's Continue waits for the drawing: the keyboard, which
    // the interview's controls took along, waits on the step's title.
    const QString drawing = censusRules::described(QStringLiteral("AXStaticText"), QStringLiteral("I can draw on your screen"));
    EXPECT_TRUE(runUntil([&] { return census.focused() == drawing; }, 20s)) << census.focused().toStdString();
    const QList<ReceivedRequest> chats = requested(QStringLiteral("/v1/chat"));
    EXPECT_TRUE(std::any_of(chats.begin(), chats.end(),
        [](const ReceivedRequest& request) { return request.body.contains("I run a bakery."); }))
        << "the spoken answer reaches the model";
    const QList<ReceivedRequest> notes = requested(QStringLiteral("/v1/me/notes"), "PUT");
    EXPECT_TRUE(!notes.isEmpty() && notes.first().body.contains("runs a bakery")) << "the notes are saved";
    EXPECT_FALSE(velkin->log().join(u'\n').contains(QStringLiteral("Saving the interview's notes failed")));
    // The card's views followed the steps without a binding loop.
    EXPECT_FALSE(velkin->log().join(u'\n').contains(QStringLiteral("Binding loop")));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Asked to draw, the companion draws what the model marks on the screen, and
// once it has, Continue leads on to circling.
TEST_F(VelkinTourTest, OnTheDrawingStepTheCompanionDrawsWhatTheModelMarks)
{
    server->answer("POST", QStringLiteral("/v1/voice/speech"),
        FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = clip() });
    // An ellipse left of the card, over the bare desktop.
    replyWith(QStringLiteral("ooh, let me show you something. [DRAW:circle:60,200,240,200:the corner] it is a quiet corner."));
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(openCard(*velkin));
    ASSERT_NO_FATAL_FAILURE(walkBackTo(*velkin, 3));
    expectContinueWaits(*velkin);

    // Four short lines across the ellipse's left, top, right and bottom,
    // as the bare desktop shows them before.
    const XScreenReader screen(*display);
    QList<QList<QPoint>> crossings(4);
    for (int i = 0; i <= 100; ++i) {
        crossings[0].append({ 10 + i, 300 });
        crossings[1].append({ 180, 150 + i });
        crossings[2].append({ 250 + i, 300 });
        crossings[3].append({ 180, 350 + i });
    }
    QHash<QPoint, quint32> bare;
    for (const QList<QPoint>& line : std::as_const(crossings)) {
        for (const QPoint& point : line)
            bare.insert(point, screen.pixel(point));
    }
    speechToText->finalTranscript = QStringLiteral("Draw something for me.");
    talk(QStringLiteral("Draw something for me."));
    EXPECT_TRUE(runUntil([&] { return chatCarries({ "Draw something for me.", "trying drawing" }); }, 30s))
        << velkin->log().join(u'\n').toStdString();
    // The whole outline stands at once (for as long as the companion talks
    // about it), not just the companion passing by.
    EXPECT_TRUE(runUntil([&] {
        return std::all_of(crossings.begin(), crossings.end(), [&](const QList<QPoint>& line) {
            return std::any_of(line.begin(), line.end(), [&](QPoint point) { return screen.pixel(point) != bare[point]; });
        });
    }, 30s)) << "the ellipse is drawn on the screen";
    EXPECT_TRUE(clickUntilStep(*velkin, continueButton, 4, 40s)) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The user circles something with the pointer while they ask about it: the
// question goes to the model as a circling one, and once it is answered,
// Continue leads on to typing.
TEST_F(VelkinTourTest, OnTheCirclingStepTheUserCirclesAndAsks)
{
    server->answer("POST", QStringLiteral("/v1/voice/speech"),
        FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = clip() });
    replyWith(QStringLiteral("That is the corner of your desktop."));
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(openCard(*velkin));
    ASSERT_NO_FATAL_FAILURE(walkBackTo(*velkin, 4));
    expectContinueWaits(*velkin);

    speechToText->finalTranscript = QStringLiteral("What is this?");
    talk(QStringLiteral("What is this?"), [this] {
        for (int degrees = 0; degrees <= 360; degrees += 20) {
            const double angle = degrees * std::numbers::pi / 180;
            pointAt(QPoint(180 + int(100 * std::cos(angle)), 300 + int(100 * std::sin(angle))));
            QTest::qWait(30);
        }
    });
    EXPECT_TRUE(runUntil([&] { return chatCarries({ "What is this?", "trying circle-to-ask" }); }, 30s))
        << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(clickUntilStep(*velkin, continueButton, 5, 40s)) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Control tapped twice opens the text box; what the user types there goes to
// the model, and once the box has closed the tour goes on to its closing card
// by itself.
TEST_F(VelkinTourTest, OnTheTypingStepATypedQuestionIsAnsweredAndTheTourGoesOn)
{
    replyWith(QStringLiteral("Here I am."));
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(openCard(*velkin));
    ASSERT_NO_FATAL_FAILURE(walkBackTo(*velkin, 5));

    const QString closingCard = QStringLiteral("Tour: step 6");
    const qsizetype shown = velkin->log().count(closingCard);
    ASSERT_TRUE(runUntil([&] { return openTextBox(*velkin); }, 40s)) << velkin->log().join(u'\n').toStdString();
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), QStringLiteral("so where are you?") });
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    EXPECT_TRUE(runUntil([&] { return chatCarries({ "are you?" }); }, 30s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return velkin->log().count(closingCard) > shown; }, 60s))
        << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Show me on the closing card ends the tour and the companion walks the
// user through home: it outlines the chat list before saying what it holds,
// and makes the three starter agents the server proposes. Started again, the
// program does not run the tour again.
TEST_F(VelkinTourTest, ShowMeOnTheClosingCardLeadsThroughHomeAndTheTourIsNotRunAgain)
{
    server->answer("POST", QStringLiteral("/v1/wozzles/starters"),
        FakeAnswer::json(200, R"({"wozzles":[)" + starter("Crumb Counter") + ',' + starter("Oven Watch") + ','
                + starter("Dough Diary") + "]}"));
    writeEarlierChat();
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(walkThroughHome(*velkin));
    EXPECT_TRUE(chats().contains("Crumb Counter") && chats().contains("Oven Watch") && chats().contains("Dough Diary"))
        << chats().toStdString();
    EXPECT_FALSE(chats().contains("Daily Radar"));
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);

    server->answer("GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    auto again = launch();
    ASSERT_TRUE(again->waitForLine(QStringLiteral("Session confirmed")));
    // The panel would come a second after the session is confirmed.
    QTest::qWait(10000);
    EXPECT_FALSE(again->log().contains(QStringLiteral("Tour: Show me panel"))) << again->log().join(u'\n').toStdString();
    EXPECT_TRUE(frameOf(panelTitle).isEmpty());
    again->signal(SIGTERM);
    EXPECT_EQ(again->waitForExit(), 0);
}

// When the server cannot propose starters, home gets the three that come
// with the program.
TEST_F(VelkinTourTest, TheHomeTourMakesTheProgramsOwnStartersWhenTheServerFails)
{
    server->answer("POST", QStringLiteral("/v1/wozzles/starters"), FakeAnswer::empty(500));
    writeEarlierChat();
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(walkThroughHome(*velkin));
    EXPECT_TRUE(chats().contains("Daily Radar") && chats().contains("Skill Scout") && chats().contains("Idea Lab"))
        << chats().toStdString();
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The video file at `path`, as a server sends it.
FakeAnswer aviFile(const QString& path)
{
    QFile file(path);
    return { .headers = { { "Content-Type", "video/x-msvideo" } },
        .body = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray() };
}

// A user who has just reached "All set." at the end of the permission
// set-up, which hands over to the welcome tour with the server's intro
// video, on a desktop whose compositing manager lets the scrim dim.
class VelkinTourVideoTest : public VelkinTourTest {
protected:
    void SetUp() override
    {
        VelkinTourTest::SetUp();
        if (IsSkipped())
            return;
        writeFile(QStringLiteral("config/Velkin/preferences.json"),
            R"({"serverURL":")" + server->baseURL().toEncoded()
                + R"(","hasCompletedIntro":true,"permissionStage":"complete.ask"})");
        try {
            compositor = std::make_unique<CompositingManager>(*display);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        // A desktop that shows whether it is dimmed.
        display->run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366cc") });
    }

    // The intro the server describes: the video it serves as `video` at
    // /media/intro.avi, with these cues.
    void serveIntro(FakeAnswer video, const QByteArray& cues = "[]")
    {
        server->answer("GET", QStringLiteral("/media/intro.avi"), std::move(video));
        server->answer("GET", QStringLiteral("/v1/intro"),
            FakeAnswer::json(200,
                R"({"videoURL":")" + server->baseURL().toString().toUtf8() + R"(media/intro.avi","cues":)" + cues + "}"));
    }

    // The pages the program asked the desktop's browser to open.
    QStringList opened() const { return QString::fromUtf8(readFile(QStringLiteral("opened"))).split(u'\n', Qt::SkipEmptyParts); }

    // Where the bright pixels of a picture on screen centre, sampled every
    // 4 pixels of one look at the whole area (pixel by pixel, a look took
    // seconds on a busy machine while the picture went on moving); nothing
    // when none is bright.
    std::optional<QPointF> brightCentre(const QRect& area) const
    {
        const QByteArray pixels = XScreenReader(*display).pixels(area);
        const auto* rows = reinterpret_cast<const quint32*>(pixels.constData());
        QPointF sum;
        int count = 0;
        for (int y = 0; y < area.height(); y += 4) {
            for (int x = 0; x < area.width(); x += 4) {
                if (Glow::of(rows[y * area.width() + x] & 0xFFFFFF).value() > 0x80) {
                    sum += QPointF(area.left() + x, area.top() + y);
                    ++count;
                }
            }
        }
        return count > 0 ? std::optional(sum / count) : std::nullopt;
    }

    // The titles of the tour's windows, and of the scrim's panes, still up.
    QStringList tourWindowsShown() const
    {
        QStringList shown;
        for (const QString& title : { panelTitle, cardTitle, videoTitle, QStringLiteral("Velkin scrim") }) {
            if (!XWindows::shown(*display, title).isEmpty())
                shown.append(title);
        }
        return shown;
    }

    // The user hurries through the tour: Show me, the card's skip link,
    // the closing card's Show me, and Escape on home as soon as its walk
    // begins. Then no window of the tour is left, and the desktop is no
    // longer dimmed.
    void skipToTheEnd(Velkin& velkin)
    {
        const XScreenReader screen(*display);
        const QPoint desktop(40, 400);
        const quint32 bare = screen.pixel(desktop);
        ASSERT_TRUE(clickUntilLogged(velkin, panelTitle, showMeButton, QStringLiteral("Tour: card on step 0")))
            << velkin.log().join(u'\n').toStdString();
        EXPECT_TRUE(runUntil([&] { return screen.pixel(desktop) != bare; }, 10s)) << "the card dims the screens";
        ASSERT_TRUE(clickUntilStep(velkin, skipLink, 6)) << velkin.log().join(u'\n').toStdString();
        ASSERT_TRUE(clickUntilLogged(velkin, cardTitle, finaleShowMe, QStringLiteral("Tour: finale")))
            << velkin.log().join(u'\n').toStdString();
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Tour finished"), 60s));
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Home tour started")));
        ASSERT_TRUE(velkin.waitForLine(homeOpened));
        const QString closed = QStringLiteral("Home tour ended: home was closed");
        QElapsedTimer pressed;
        ASSERT_TRUE(runUntil([&] {
            if (velkin.log().contains(closed))
                return true;
            if (!pressed.isValid() || pressed.hasExpired(2000)) {
                display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
                pressed.start();
            }
            return false;
        }, 30s)) << velkin.log().join(u'\n').toStdString();
        EXPECT_TRUE(preference(QStringLiteral("hasCompletedTour")).toBool());
        EXPECT_TRUE(runUntil([&] { return tourWindowsShown().isEmpty() && screen.pixel(desktop) == bare; }, 10s))
            << tourWindowsShown().join(u',').toStdString() << " " << std::hex << screen.pixel(desktop) << "\n"
            << velkin.log().join(u'\n').toStdString();
        // Nothing comes back a moment later.
        QTest::qWait(1500);
        EXPECT_EQ(tourWindowsShown(), QStringList());
        EXPECT_EQ(screen.pixel(desktop), bare);
    }

    const QString videoTitle = QStringLiteral("Velkin intro video");
    std::unique_ptr<CompositingManager> compositor;
};

// The tour opens with the server's video in its bubble beside the pointer:
// the ball in it moves, its cue opens the page it names in the browser at
// its time, and once the video has played to its end its window goes and
// the Show me panel comes.
TEST_F(VelkinTourVideoTest, TheIntroVideoPlaysBesideThePointerFiresItsCueAndEndsInTheShowMePanel)
{
    QString error;
    // Long enough to be still playing once the bubble has come to the
    // pointer on a busy machine.
    const QString video = makeTestVideo(files.path(), 8, &error);
    if (video.isEmpty())
        GTEST_SKIP() << error.toStdString();
    serveIntro(aviFile(video), R"([{"at":0.5,"kind":"open","url":"https://example.com/welcome"}])");
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(finishPermissionSetUp(*velkin));
    const QPoint pointer(300, 300);
    pointAt(pointer);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: intro video with 1 cues"), 30s));

    // The bubble stands 46 points right of the pointer and 43 below it, in
    // a window 16 points larger on the left and above.
    QRect window;
    EXPECT_TRUE(runUntil([&] {
        window = frameOf(videoTitle);
        return window.topLeft() == pointer + QPoint(46 - 16, 43 - 16);
    }, 10s)) << ::testing::PrintToString(window);
    const QRect bubble = window.adjusted(16, 16, -16, -40);
    // The ball moves: where its bright pixels centre shifts from one look to
    // the next (the bubble's bottom edge, where the progress bar grows, is
    // left out).
    const QRect picture = bubble.adjusted(4, 4, -4, -10);
    EXPECT_TRUE(runUntil([&] {
        const std::optional<QPointF> before = brightCentre(picture);
        QTest::qWait(250);
        const std::optional<QPointF> after = brightCentre(picture);
        return before && after && (*after - *before).manhattanLength() >= 8;
    }, 10s)) << "the video moves in its bubble\n" << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return opened().contains(QStringLiteral("https://example.com/welcome")); }, 10s))
        << opened().join(u'\n').toStdString();

    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: Show me panel"), 30s));
    EXPECT_TRUE(frameOf(videoTitle).isEmpty()) << "the video's window went before the panel came";
    EXPECT_TRUE(runUntil([&] { return !frameOf(panelTitle).isEmpty(); }, 10s));
    const QString log = velkin->log().join(u'\n');
    EXPECT_FALSE(log.contains(QStringLiteral("the intro video stalled")) || log.contains(QStringLiteral("the intro video failed")))
        << log.toStdString();
    EXPECT_EQ(opened().count(QStringLiteral("https://example.com/welcome")), 1) << "a cue fires once";
    // Its frames became pictures on the processor: an OpenGL context, which
    // the process would keep to its end, loads Mesa's shader compiler.
    const QString libraries = mappedLibraries(velkin->pid());
    ASSERT_FALSE(libraries.isEmpty());
    EXPECT_FALSE(libraries.contains(u"libLLVM")) << "the intro video made an OpenGL context";

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Videos that go wrong, and what the program says of each.
struct BadVideo {
    const char* name;
    // The answer to the video's address, given the folder for files made at
    // test time.
    std::function<FakeAnswer(const QString& folder)> answer;
    QString logged;

    friend void PrintTo(const BadVideo& video, std::ostream* out) { *out << video.name; }
};

class VelkinTourBadVideoTest : public VelkinTourVideoTest, public ::testing::WithParamInterface<BadVideo> { };

const BadVideo badVideos[] = {
    { "Missing", [](const QString&) { return FakeAnswer::empty(404); },
        QStringLiteral("Tour: no intro video; straight to Show me") },
    { "NotAVideo",
        [](const QString&) {
            return FakeAnswer { .headers = { { "Content-Type", "video/x-msvideo" } },
                .body = QByteArray("<html><body>Moved.</body></html>\n").repeated(200) };
        },
        QStringLiteral("Tour: the intro video failed; straight to Show me") },
    // Its first bytes never come: the tour does not wait for them.
    { "NeverArrives",
        [](const QString&) {
            return FakeAnswer { .headers = { { "Content-Type", "video/x-msvideo" } },
                .chunks = { QByteArray(4096, 'v') }, .chunkInterval = 300s };
        },
        QStringLiteral("Tour: no intro video; straight to Show me") },
    // Its first picture shows, and the next is a minute away: the picture
    // has stopped.
    { "Stops",
        [](const QString& folder) {
            return aviFile(makeTestVideo(folder, 180, nullptr, { .frames = 1, .seconds = 60 }));
        },
        QStringLiteral("Tour: the intro video stalled") },
};

// Whatever is wrong with the video, the tour goes on to its Show me panel
// and says why; a user who skips every step then ends it with no window of
// the tour, nor the scrim, left behind.
TEST_P(VelkinTourBadVideoTest, TheTourGoesOnToShowMeAndEndsWithNothingOfItLeft)
{
    serveIntro(GetParam().answer(files.path()));
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(finishPermissionSetUp(*velkin));
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: Show me panel"), 60s));
    EXPECT_TRUE(velkin->log().contains(GetParam().logged)) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(frameOf(videoTitle).isEmpty());
    ASSERT_NO_FATAL_FAILURE(skipToTheEnd(*velkin));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(BadVideos, VelkinTourBadVideoTest, ::testing::ValuesIn(badVideos),
    [](const ::testing::TestParamInfo<BadVideo>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velkin
