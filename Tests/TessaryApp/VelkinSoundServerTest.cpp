#include "VelkinProgramTest.h"

#include "Core/Notch/NotchNotice.h"
#include "DrawnTextProbe.h"
#include "TestSupport/HeardSpeech.h"
#include "TestSupport/ProcessStall.h"

#include <QLocalSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The line the program logs when the notch, or home, shows a notice.
QString noticeShown(const NotchNotice& notice, const QString& where = QStringLiteral("The notch"))
{
    return where + QStringLiteral(" shows a notice: ") + notice.body;
}

// The server answers every chat with `reply` and speaks it as a short clip.
void answerEveryTurn(FakeVelkinServer& server, const QByteArray& clip, const QByteArray& reply)
{
    server.answer("POST", QStringLiteral("/v1/voice/speech"),
        FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = clip });
    server.answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":")" + reply + R"("}}]})"
                  "\n\ndata: [DONE]\n\n" });
}

std::string serverName(const testing::TestParamInfo<PulseAudioServer::Kind>& info)
{
    return info.param == PulseAudioServer::Kind::PulseAudio ? "PulseAudio" : "PipeWire";
}

// A desktop where the talk keys are pressed when nothing can be heard.
class VelkinUnheardPressTest : public VelkinVoiceTest {
protected:
    // Presses and lets go of the talk keys until the notch shows `notice`
    // (pressed again while the notch is busy with something that holds
    // notices back, such as the text box folding away); whether it did.
    bool pressUntilTold(Velkin& velkin, const NotchNotice& notice, const QString& where = QStringLiteral("The notch"))
    {
        pointAt(QPoint(640, 420));
        const QString told = noticeShown(notice, where);
        const bool shown = runUntil([&] {
            const QElapsedTimer held = pressTalkKeys();
            const bool seen = waitUntil([&] { return velkin.log().contains(told); }, 5s);
            releaseTalkKeys(held);
            return seen;
        }, 60s);
        if (!shown)
            ADD_FAILURE() << "not told: " << told.toStdString() << "\n" << velkin.logTail();
        return shown;
    }
};

// The program meets the desktop's sound server as it comes and goes:
// PulseAudio, or PipeWire's server of the same protocol as a stock Debian 12
// desktop runs it.
class VelkinSoundServerTest : public VelkinUnheardPressTest, public testing::WithParamInterface<PulseAudioServer::Kind> {
protected:
    void SetUp() override
    {
        VelkinUnheardPressTest::SetUp();
        if (IsSkipped() || GetParam() == PulseAudioServer::Kind::PulseAudio)
            return;
        sound.reset();
        try {
            startSoundServer(GetParam());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        ASSERT_TRUE(sound->pactl({ QStringLiteral("info") }).contains("on PipeWire"));
    }

    // How many times the reply was asked to be spoken.
    qsizetype speechRequests() const
    {
        const QList<ReceivedRequest> requests = server->requests();
        return std::count_if(requests.begin(), requests.end(),
            [](const ReceivedRequest& request) { return request.path == u"/v1/voice/speech"; });
    }

    // A push-to-talk turn: the words reach the speech-to-text service as
    // sound, and the model is asked them; whether the reply was spoken.
    void talkAndExpectAnAnswer(const QString& words, Velkin& velkin)
    {
        const qsizetype chats = chatRequests().size();
        const qsizetype spoken = speechRequests();
        speechToText->finalTranscript = words;
        talk(words);
        QByteArray heard;
        for (const QByteArray& piece : speechToText->last().binaries)
            heard += piece;
        EXPECT_TRUE(HeardSpeech(heard).quietWindowsBeforeSpeech().has_value())
            << "the microphone sent " << heard.size() << " bytes of silence";
        ASSERT_TRUE(runUntil([&] { return chatRequests().size() > chats; }, 30s)) << velkin.logTail();
        EXPECT_TRUE(chatRequests().last().body.contains(words.toUtf8()));
        EXPECT_TRUE(runUntil([&] { return speechRequests() > spoken; }, 30s)) << velkin.logTail();
    }

    // Signs in, and a first push-to-talk turn is heard and answered.
    void signInAndTalk(Velkin& velkin)
    {
        signIn(velkin);
        ASSERT_TRUE(waitUntil([&] { return !notchFrame().isEmpty(); }, 10s));
        pointAt(QPoint(640, 420));
        talkAndExpectAnAnswer(QStringLiteral("What is the weather?"), velkin);
    }
};

// A sound server that goes away for longer than a reconnect takes (killed,
// as a crash or a restart of the desktop's sound does) and comes back:
// while it is away a press says in the notch that nothing can be heard, and
// once it is back the next press is heard and answered.
TEST_P(VelkinSoundServerTest, PushToTalkComesBackWithARestartedSoundServer)
{
    answerEveryTurn(*server, clip(), "Sunny all day.");
    auto velkin = launch();
    signInAndTalk(*velkin);
    if (HasFatalFailure())
        return;

    sound->kill();
    QElapsedTimer down;
    down.start();
    pressUntilTold(*velkin, NotchNotice::noInput(false));
    // Down for longer than a reconnect of Qt's sound back end lasts.
    QTest::qWait(int(std::max<qint64>(0, 6000 - down.elapsed())));
    sound->start();
    addDeskMicrophone();

    talkAndExpectAnAnswer(QStringLiteral("And tomorrow?"), *velkin);
    EXPECT_TRUE(velkin->log().filter(QStringLiteral("Permission panel on")).isEmpty());

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A sound server that stops answering (stopped by a signal: hung, not
// gone) while the user presses the talk keys and then types a turn: the
// interface answers the accessibility bus all along, the press tells once
// that nothing can be heard, the typed turn is answered, and once the server
// goes on the next press is heard and answered.
TEST_P(VelkinSoundServerTest, AHungSoundServerFreezesNothingAndIsHeardAgainOnceItAnswers)
{
    answerEveryTurn(*server, clip(), "Sunny all day.");
    auto velkin = launch();
    signInAndTalk(*velkin);
    if (HasFatalFailure())
        return;

    // Until `done` holds, the interface thread is asked what its windows
    // draw, through the probe loaded into the program; `longest` is the
    // longest it took to answer.
    qint64 longest = 0;
    const auto askUntil = [&](const std::function<bool()>& done, std::chrono::milliseconds limit) {
        return waitUntil([&] {
            QElapsedTimer answer;
            answer.start();
            QLocalSocket probe;
            probe.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
            probe.connectToServer(DrawnTextProbe::socketName(velkin->pid()));
            while (probe.waitForReadyRead(30000))
                probe.readAll();
            longest = std::max(longest, answer.elapsed());
            return done();
        }, limit);
    };
    const NotchNotice notice = NotchNotice::noInput(false);
    const auto told = [&] { return velkin->log().contains(noticeShown(notice)); };
    {
        const ProcessStall stopped(sound->pid());
        // Pressed again while the reply is still being spoken to the stopped
        // server, which opens nothing.
        EXPECT_TRUE(runUntil([&] {
            const QElapsedTimer held = pressTalkKeys();
            askUntil([&] { return held.elapsed() >= 1500; }, 5s);
            releaseTalkKeys(held);
            return askUntil(told, 10s);
        }, 60s)) << "no press told it cannot be heard\n" << velkin->logTail();

        const qsizetype chats = chatRequests().size();
        ASSERT_TRUE(runUntil([&] { return openTextBox(*velkin); }, 60s)) << velkin->logTail();
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Is it windy?") });
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
        EXPECT_TRUE(askUntil([&] { return chatRequests().size() > chats; }, 30s)) << velkin->logTail();
        // The reply is spoken to the stopped server meanwhile.
        QElapsedTimer replied;
        replied.start();
        askUntil([&] { return replied.elapsed() >= 4000; }, 10s);
    }
    EXPECT_LT(longest, TestTime::milliseconds(1s)) << "the interface thread stopped answering";
    EXPECT_EQ(velkin->log().filter(noticeShown(notice)).size(), 1) << velkin->logTail();

    talkAndExpectAnAnswer(QStringLiteral("And tomorrow?"), *velkin);
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(SoundServers, VelkinSoundServerTest,
    testing::Values(PulseAudioServer::Kind::PulseAudio, PulseAudioServer::Kind::PipeWire), serverName);

// A desktop without a microphone: a sound server with speakers only, or no
// sound server at all. The user who finished the set-up long ago is not sent
// back to it, types turns that are answered (and spoken where there is a
// speaker), and a press of the talk keys says in the notch why nothing can
// be heard.
enum class NoMicrophone { SpeakersOnly, NoSoundServer };

class VelkinWithoutMicrophoneTest : public VelkinUnheardPressTest, public testing::WithParamInterface<NoMicrophone> {
protected:
    void SetUp() override
    {
        VelkinUnheardPressTest::SetUp();
        if (IsSkipped())
            return;
        sound.reset();
        if (GetParam() == NoMicrophone::NoSoundServer) {
            // An address nobody answers at; with an explicit address nothing
            // starts a server either.
            environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + scratch.filePath(QStringLiteral("runtime/none")));
            return;
        }
        try {
            sound = std::make_unique<PulseAudioServer>(PulseAudioServer::Kind::PulseAudio, environment);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        environment.insert(QStringLiteral("PULSE_SERVER"), sound->server());
    }
};

TEST_P(VelkinWithoutMicrophoneTest, TypedTurnsAreAnsweredAndATalkPressSaysThereIsNoMicrophone)
{
    answerEveryTurn(*server, clip(), "It is Monday.");
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(runUntil([&] { return !notchFrame().isEmpty(); }, 10s));

    // Typed in the notch's text box, answered, and spoken where a speaker is.
    ASSERT_TRUE(runUntil([&] { return openTextBox(*velkin); }, 60s)) << velkin->logTail();
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("What day is it?") });
    display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
    const auto chats = [this] { return readFile(QStringLiteral("data/Velkin/chats.json")); };
    ASSERT_TRUE(runUntil([&] { return chats().contains("It is Monday."); }, 30s)) << velkin->logTail();
    EXPECT_TRUE(chats().contains("What day is it?"));
    if (GetParam() == NoMicrophone::SpeakersOnly) {
        EXPECT_TRUE(runUntil([&] {
            const QList<ReceivedRequest> requests = server->requests();
            return std::any_of(requests.begin(), requests.end(),
                [](const ReceivedRequest& request) { return request.path == u"/v1/voice/speech"; });
        }, 20s)) << velkin->logTail();
    }

    pressUntilTold(*velkin, NotchNotice::noInput(GetParam() == NoMicrophone::SpeakersOnly));

    // Home opens with its shortcut, no permission panel in its way.
    EXPECT_FALSE(openHomeWithShortcut(*velkin).isEmpty());

    const QStringList log = velkin->log();
    EXPECT_TRUE(log.filter(QStringLiteral("Permission panel on")).isEmpty()) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.filter(QStringLiteral("Cannot listen")).isEmpty()) << log.join(u'\n').toStdString();
    EXPECT_LE(log.filter(QStringLiteral("No sound server: ")).size(), 1) << "a lasting condition is logged once";

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The notice of a press with nothing to hear it stays for its time, under
// the notch and, while home is open, inside home, and a screen reader hears
// it as it shows: the turn that the press starts, which makes room under the
// notch, does not take it down.
TEST_P(VelkinWithoutMicrophoneTest, ATalkPressTellsThereIsNoMicrophoneUnderTheNotchAndInHomeAndTheNoticeStays)
{
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(runUntil([&] { return !notchFrame().isEmpty(); }, 10s));
    const NotchNotice notice = NotchNotice::noInput(GetParam() == NoMicrophone::SpeakersOnly);
    ScreenReader reader(*bus, velkin->pid());
    const auto heard = [&] {
        const QList<ShownText> texts = reader.texts(QRect(0, 0, 1 << 14, 1 << 14));
        return std::any_of(texts.begin(), texts.end(), [&](const ShownText& text) { return text.text == notice.spoken(); });
    };
    // Still there well after the press, and well before its time is up.
    const auto staysAfterTold = [&](const char* where) {
        QElapsedTimer told;
        told.start();
        EXPECT_TRUE(runUntil(heard, 5s)) << where << ": not heard\n" << velkin->logTail();
        QTest::qWait(int(std::max<qint64>(0, 2000 - told.elapsed())));
        EXPECT_TRUE(heard()) << where << ": gone " << told.elapsed() << " ms after it was told\n" << velkin->logTail();
    };

    ASSERT_TRUE(pressUntilTold(*velkin, notice));
    staysAfterTold("under the notch");

    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    ASSERT_TRUE(pressUntilTold(*velkin, notice, QStringLiteral("Home")));
    staysAfterTold("in home");

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, VelkinWithoutMicrophoneTest,
    testing::Values(NoMicrophone::SpeakersOnly, NoMicrophone::NoSoundServer),
    [](const testing::TestParamInfo<NoMicrophone>& info) {
        return std::string(info.param == NoMicrophone::SpeakersOnly ? "SpeakersOnly" : "NoSoundServer");
    });

} // namespace
} // namespace velkin
