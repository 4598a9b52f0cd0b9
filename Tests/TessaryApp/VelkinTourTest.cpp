#include "VelkinProgramTest.h"

#include "TestSupport/FakeDeepgramService.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// The Show me panel's button and the card's Continue button, from their
// windows' top left corners.
constexpr QPoint showMeButton { 240, 85 };
constexpr QPoint continueButton { 250, 527 };

// A user who has walked the intro and the permission set-up but not the
// welcome tour, which starts once they are signed in.
class VelkinTourTest : public VelkinNotchTest {
protected:
    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        writeFile(QStringLiteral("config/Velkin/preferences.json"),
            R"({"hasCompletedIntro":true,"hasCompletedPermissions":true,"serverURL":")"
                + server->baseURL().toEncoded() + R"("})");
        speechToText = std::make_unique<FakeDeepgramService>();
        if (!speechToText->isListening())
            GTEST_SKIP() << "the fake speech-to-text service could not listen on 127.0.0.1";
        environment.insert(QStringLiteral("TESSARY_SPEECH_TO_TEXT_URL"), speechToText->baseURL().toString());
        server->answer("POST", QStringLiteral("/v1/stt/token"), FakeAnswer::json(200, R"({"token":"stt-1"})"));
    }

    // Holds the talk keys while the microphone hears `text`, and lets go
    // once the words have reached the speech-to-text service.
    void talk(const QString& text)
    {
        // Keys pressed while the companion still speaks open nothing: the
        // user lets go and tries again, as people do.
        const std::size_t before = speechToText->connections().size();
        const auto listens = [&] { return speechToText->connections().size() > before; };
        EXPECT_TRUE(runUntil([&] {
            display->run(QStringLiteral("xdotool"), { QStringLiteral("keydown"), QStringLiteral("Control_L"), QStringLiteral("Alt_L") });
            if (QTest::qWaitFor(listens, 5000))
                return true;
            display->run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Alt_L"), QStringLiteral("Control_L") });
            QTest::qWait(500);
            return false;
        }, 90s)) << "the talk keys open a speech-to-text session";
        {
            const auto speaking = say(text);
            runUntil([&] { return speaking->process().state() == QProcess::NotRunning; }, 20s);
        }
        display->run(QStringLiteral("xdotool"), { QStringLiteral("keyup"), QStringLiteral("Alt_L"), QStringLiteral("Control_L") });
    }

    std::unique_ptr<FakeDeepgramService> speechToText;

    // The frame of the one shown window of that title; an empty one while
    // there is none, or when it went between the search and the look.
    QRect frameOf(const QString& title) const
    {
        try {
            return XWindows::shownFrames(*display, title).value(0);
        } catch (const TestEnvironmentError&) {
            return {};
        }
    }

    void click(QPoint point) const
    {
        pointAt(point);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    }

    // Clicks at `point` on the card until the tour reaches `step`: a click
    // before the card takes it counts for nothing.
    bool clickUntilStep(Velkin& velkin, QPoint point, int step, std::chrono::milliseconds limit = 20s) const
    {
        const QString line = QStringLiteral("Tour: step %1").arg(step);
        QElapsedTimer clicked;
        return runUntil([&] {
            if (velkin.log().contains(line))
                return true;
            if (!clicked.isValid() || clicked.hasExpired(1000)) {
                click(frameOf(cardTitle).topLeft() + point);
                clicked.start();
            }
            return false;
        }, limit);
    }

    // A short spoken clip, as the speech service answers.
    QByteArray clip()
    {
        const QString wav = files.filePath(QStringLiteral("clip.wav"));
        const QString mp3 = files.filePath(QStringLiteral("clip.mp3"));
        display->run(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), wav, QStringLiteral("Okay.") });
        display->run(QStringLiteral("lame"), { QStringLiteral("--quiet"), wav, mp3 });
        QFile file(mp3);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Speech played into the desktop's microphone, made with espeak-ng.
    std::unique_ptr<TestProcess> say(const QString& text)
    {
        const QString wav = files.filePath(QStringLiteral("speech-%1.wav").arg(++spoken));
        display->run(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), wav, text });
        return sound->play(wav);
    }

    const QString panelTitle = QStringLiteral("Velkin tour");
    const QString cardTitle = QStringLiteral("Velkin tour card");
    QTemporaryDir files;
    int spoken = 0;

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
        server->answer("POST", QStringLiteral("/v1/chat"),
            { .body = "data: {\"choices\":[{\"index\":0,\"delta\":{\"content\":\"" + reply.toUtf8()
                    + "\"}}]}\n\ndata: [DONE]\n\n" });
    };
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: Show me panel"))) << velkin->log().join(u'\n').toStdString();
    QRect panel;
    ASSERT_TRUE(runUntil([&] { return !(panel = frameOf(panelTitle)).isEmpty(); }, 10s));
    click(panel.topLeft() + showMeButton);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: card on step 0"))) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return frameOf(panelTitle).isEmpty() && !frameOf(cardTitle).isEmpty(); }, 10s));
    EXPECT_EQ(frameOf(cardTitle).size(), QSize(500, 571));

    // Continue waits for the microphone to hear a voice.
    QTest::qWait(1500);
    click(frameOf(cardTitle).topLeft() + continueButton);
    QTest::qWait(1000);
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

    // The interview reads its opening out, hears a spoken answer, and once
    // the model is done saves what it learnt and moves on to drawing.
    const auto spoke = [&](const QString& words) {
        const QList<ReceivedRequest> speech = requested(QStringLiteral("/v1/voice/speech"));
        return std::any_of(speech.begin(), speech.end(),
            [&](const ReceivedRequest& request) { return request.body.contains(words.toUtf8()); });
    };
    EXPECT_TRUE(runUntil([&] { return spoke(QStringLiteral("What's your story?")); }, 60s))
        << velkin->log().join(u'\n').toStdString();
    speechToText->finalTranscript = QStringLiteral("I run a bakery.");
    talk(QStringLiteral("I run a bakery."));
    EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Tour: step 3"), 90s)) << velkin->log().join(u'\n').toStdString();
    const QList<ReceivedRequest> chats = requested(QStringLiteral("/v1/chat"));
    EXPECT_TRUE(std::any_of(chats.begin(), chats.end(),
        [](const ReceivedRequest& request) { return request.body.contains("I run a bakery."); }))
        << "the spoken answer reaches the model";
    const QList<ReceivedRequest> notes = requested(QStringLiteral("/v1/me/notes"), "PUT");
    EXPECT_TRUE(!notes.isEmpty() && notes.first().body.contains("runs a bakery")) << "the notes are saved";
    EXPECT_FALSE(velkin->log().join(u'\n').contains(QStringLiteral("Saving the interview's notes failed")));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

} // namespace
} // namespace velkin
