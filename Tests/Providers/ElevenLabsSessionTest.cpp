/*
 * Drives a live transcription session over a web socket to a fake service and checks what it
 * sends, how it joins transcripts and how it ends. Audio leaves as base64 JSON frames, held back
 * by one chunk so that the last can carry the commit flag when finish is called. The tests push
 * service messages through the fake's socket and wait with textsArrive, closes or delivered before
 * they go on, because the two ends run asynchronously. Timeouts are stepped with advance to one
 * millisecond before the limit and then onto it.
 */
#include "Core/JSON/JSONText.h"
#include "Providers/ElevenLabsSession.h"
#include "SpeechSessionFixture.h"
#include "TestSupport/FakeElevenLabsService.h"

#include <thread>

namespace velkin {
namespace {

using namespace std::chrono_literals;

using ElevenLabsSessionTest = SpeechSessionFixture<FakeElevenLabsService, ElevenLabsSession>;

QString message(const char16_t* type, const char* text = "")
{
    return FakeElevenLabsService::message(type, QString::fromUtf8(text));
}

// The audio and commit flag of each frame the service received.
QList<std::pair<QByteArray, bool>> audioFrames(const SpeechConnection& connection)
{
    QList<std::pair<QByteArray, bool>> frames;
    for (const QString& text : connection.texts) {
        const JSONValue frame = JSONText::read(text.toUtf8());
        // The four keys are the ones read below, so an added key fails here. The function returns
        // a value, which rules out the ASSERT macros.
        EXPECT_EQ(frame.object()->size(), 4u);
        EXPECT_EQ(frame.member(u"message_type")->string(), QStringLiteral("input_audio_chunk"));
        EXPECT_EQ(frame.member(u"sample_rate")->number(), 16000.0);
        frames.append({ QByteArray::fromBase64(frame.member(u"audio_base_64")->string()->toLatin1()),
            *frame.member(u"commit")->boolean() });
    }
    return frames;
}

// Gives the message of the DeepgramError a finished task ended with; callers wait for isDone
// first. It can be called repeatedly on one task, as the checks that also print the message do. A
// task that succeeded marks the test as failed and gives an empty string; other exception types
// pass through.
template<typename T>
QString failureOf(const StartedTask<T>& task)
{
    try {
        task.result();
    } catch (const DeepgramError& error) {
        return error.message();
    }
    ADD_FAILURE() << "no failure";
    return {};
}

TEST_F(ElevenLabsSessionTest, SendsEachChunkOneBehindAndCommitsTheLastAtTheFinish)
{
    const auto session = opened(RecognitionOptions { .autoDetect = false, .language = QStringLiteral("en-US"),
        .words = { QStringLiteral("C++") } });
    const SpeechConnection& connection = service->last();
    EXPECT_EQ(connection.url.path(), QStringLiteral("/v1/speech-to-text/realtime"));
    // The region is dropped, so en-US is sent as en, and each plus of C++ is escaped because a
    // bare plus in a query may be read as a space.
    EXPECT_EQ(connection.encodedQuery, "model_id=scribe_v2_realtime&token=TOKEN&audio_format=pcm_16000"
                                       "&commit_strategy=manual&language_code=en&keyterms=C%2B%2B");
    EXPECT_FALSE(connection.header("Authorization").size()) << "the token travels in the address only";

    session->send("A");
    session->send("B");
    // B releases A and is itself held, so two sends give one frame. C then releases B and waits
    // for the finish, which sends it with the commit flag.
    ASSERT_TRUE(textsArrive(1));
    // The committed "hello world" replaces this partial; joining them would give "hello wor hello
    // world".
    service->socket().sendTextMessage(message(u"partial_transcript", " hello wor "));
    session->send("C");
    ASSERT_TRUE(textsArrive(2));
    EXPECT_EQ(runAsync(session->finish()), QStringLiteral("hello world"));
    EXPECT_EQ(audioFrames(connection),
        (QList<std::pair<QByteArray, bool>> { { "A", false }, { "B", false }, { "C", true } }));
    ASSERT_TRUE(closes());
    EXPECT_EQ(connection.closeCode, 1000);
}

TEST_F(ElevenLabsSessionTest, ChunksFromTheAudioThreadKeepTheirOrderAndComeBeforeTheFinish)
{
    const auto session = opened();
    QList<QByteArray> chunks;
    for (int i = 0; i < 40; ++i)
        chunks.append(QByteArray::number(i));
    // The thread has its own copies of the session pointer and the list. The join puts all forty
    // sends before the finish, which must not overtake chunks still on their way to the socket.
    std::thread audio([session, chunks] {
        for (const QByteArray& chunk : chunks)
            session->send(chunk);
    });
    audio.join();
    EXPECT_EQ(runAsync(session->finish()), QStringLiteral("hello world"));
    const auto frames = audioFrames(service->last());
    ASSERT_EQ(frames.size(), chunks.size());
    for (qsizetype i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].first, chunks[i]);
        // Only frame 39, the last, may commit.
        EXPECT_EQ(frames[i].second, i == frames.size() - 1);
    }
}

TEST_F(ElevenLabsSessionTest, WithoutAudioTheFinishAnswersAtOnce)
{
    const auto session = opened();
    // With no chunk held there is nothing to commit, so the result is empty and no frame is sent.
    EXPECT_EQ(runAsync(session->finish()), QString());
    ASSERT_TRUE(closes());
    EXPECT_TRUE(service->last().texts.isEmpty());
    EXPECT_EQ(service->last().closeCode, 1000);
}

TEST_F(ElevenLabsSessionTest, TheOpeningWaitsFiveSecondsForTheSessionToStart)
{
    // The service accepts the connection but never reports a started session, which leaves the
    // timeout as the only way out.
    service->startsSessions = false;
    const auto session = make();
    StartedTask<void> opening(session->open());
    // The connection must be up before time moves, so that the wait being measured is the one for
    // the session start.
    ASSERT_TRUE(runUntil([&] { return !service->connections().empty(); }));
    ASSERT_TRUE(service->delivered());
    advance(4999ms);
    EXPECT_FALSE(opening.isDone());
    advance(1ms);
    ASSERT_TRUE(opening.isDone());
    EXPECT_EQ(failureOf(opening), QStringLiteral("ElevenLabs didn't start the session in time"));
    ASSERT_TRUE(closes());
    EXPECT_EQ(service->last().closeCode, 1000);
}

TEST_F(ElevenLabsSessionTest, TheFinishWaitsThreeSecondsForTheCommittedTranscript)
{
    // Without this text the service leaves the commit unanswered, so the finish has to run into
    // its limit.
    service->committedTranscript.reset();
    const auto session = opened();
    service->socket().sendTextMessage(message(u"committed_transcript", "unasked"));
    service->socket().sendTextMessage(message(u"partial_transcript", "and more"));
    ASSERT_TRUE(service->delivered());
    session->send("A");
    StartedTask<QString> finishing(session->finish());
    // The frame's arrival shows that the finish has sent its commit before the clock is moved.
    ASSERT_TRUE(textsArrive(1));
    advance(2999ms);
    EXPECT_FALSE(finishing.isDone());
    advance(1ms);
    ASSERT_TRUE(finishing.isDone());
    // Running out of time is not a failure here: the committed text and the partial after it are
    // joined with a space and given as the result.
    EXPECT_EQ(finishing.result(), QStringLiteral("unasked and more"));
    ASSERT_TRUE(closes());
    EXPECT_EQ(service->last().closeCode, 1000);
}

TEST_F(ElevenLabsSessionTest, OnlyNoSpeechEndsAFailedSessionAsASuccess)
{
    struct Case {
        const char* name;
        // Sent by the service once the finish waits for the commit, or
        // before the finish when `beforeFinish`.
        QString failure;
        bool beforeFinish;
        // A value means the finish succeeds, nothing means it fails with `error`. The text of a
        // success is the partial sent below.
        std::optional<QString> transcript;
        QString error;
    };
    const Case cases[] = {
        { "no speech, after the commit", FakeElevenLabsService::failure(u"insufficient_audio_activity", QStringLiteral("silence")),
            false, QString(), {} },
        { "no speech, before the finish", FakeElevenLabsService::failure(u"insufficient_audio_activity", QStringLiteral("silence")),
            true, QString(), {} },
        { "quota, after the commit", FakeElevenLabsService::failure(u"quota_exceeded", QStringLiteral("out of minutes")),
            false, std::nullopt, QStringLiteral("ElevenLabs: quota_exceeded: out of minutes") },
        { "quota, before the finish", FakeElevenLabsService::failure(u"quota_exceeded", QStringLiteral("out of minutes")),
            true, std::nullopt, QStringLiteral("ElevenLabs: quota_exceeded: out of minutes") },
        { "an error without a text", message(u"transcriber_error"), false, std::nullopt,
            QStringLiteral("ElevenLabs: transcriber_error: ") },
    };
    // An unanswered commit keeps the finish waiting, so the scripted failure is what ends it.
    service->committedTranscript.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto session = opened();
        service->socket().sendTextMessage(message(u"partial_transcript", "maybe"));
        session->send("A");
        if (c.beforeFinish) {
            service->socket().sendTextMessage(c.failure);
            // The first failure is the one that counts.
            service->socket().sendTextMessage(FakeElevenLabsService::failure(u"rate_limited", QStringLiteral("later")));
        }
        // Makes sure a failure sent before the finish has reached the session by the time finish
        // is called.
        ASSERT_TRUE(service->delivered());
        StartedTask<QString> finishing(session->finish());
        if (!c.beforeFinish) {
            // The commit frame shows that the finish is now waiting, which is the moment the
            // failure has to arrive.
            ASSERT_TRUE(textsArrive(1));
            service->socket().sendTextMessage(c.failure);
        }
        // The clock is not moved, so the failure itself ends the wait and not the three-second
        // limit.
        ASSERT_TRUE(runUntil([&] { return finishing.isDone(); }));
        if (c.transcript)
            EXPECT_EQ(finishing.result(), QStringLiteral("maybe"));
        else
            EXPECT_EQ(failureOf(finishing), c.error);
    }
}

TEST_F(ElevenLabsSessionTest, FailuresWhileOpeningAreReportedAndCloseTheSocket)
{
    service->startsSessions = false;
    service->onConnected = [](QWebSocket& socket) {
        socket.sendTextMessage(FakeElevenLabsService::failure(u"auth_error", QStringLiteral("bad token")));
    };
    const auto refused = make();
    StartedTask<void> opening(refused->open());
    ASSERT_TRUE(runUntil([&] { return opening.isDone(); }));
    EXPECT_EQ(failureOf(opening), QStringLiteral("ElevenLabs: auth_error: bad token"));
    ASSERT_TRUE(closes());
    EXPECT_EQ(service->last().closeCode, 1000);

    // An abort drops the connection without a closing handshake, so the session sees a socket
    // error and no service message.
    service->onConnected = [](QWebSocket& socket) { socket.abort(); };
    const auto dropped = make();
    StartedTask<void> second(dropped->open());
    ASSERT_TRUE(runUntil([&] { return second.isDone(); }));
    // A drop while opening is worded without the colon after the service name that a drop of an
    // open session has.
    EXPECT_TRUE(failureOf(second).startsWith(QStringLiteral("ElevenLabs connection failed: "))) << failureOf(second).toStdString();
}

TEST_F(ElevenLabsSessionTest, CancelAndSocketDropsEndTheSessionOnce)
{
    {
        SCOPED_TRACE("cancel while opening, then a late start");
        service->startsSessions = false;
        const auto session = make();
        StartedTask<void> opening(session->open());
        ASSERT_TRUE(runUntil([&] { return !service->connections().empty(); }));
        ASSERT_TRUE(service->delivered());
        session->cancel();
        ASSERT_TRUE(runUntil([&] { return opening.isDone(); }));
        // A cancelled opening fails with the cancelled error, while a cancelled finish further
        // down succeeds with an empty text.
        EXPECT_EQ(failureOf(opening), DeepgramError::cancelled().message());
        ASSERT_TRUE(closes());
        // Cancelling closes with 1001, where an ordinary end or a failed opening closes with 1000.
        EXPECT_EQ(service->last().closeCode, 1001);
        // Moves to the opening limit, when a timeout left over from the cancelled opening would be
        // due.
        advance(5s);
        // The blocks below share this service and need sessions that open normally.
        service->startsSessions = true;
    }
    {
        SCOPED_TRACE("cancel while the finish waits, then a late commit");
        service->committedTranscript.reset();
        const auto session = opened();
        session->send("A");
        StartedTask<QString> finishing(session->finish());
        ASSERT_TRUE(textsArrive(1));
        session->cancel();
        ASSERT_TRUE(runUntil([&] { return finishing.isDone(); }));
        EXPECT_EQ(finishing.result(), QString());
        // Neither a late transcript nor the finish limit reached below may change a result that
        // was already given.
        service->socket().sendTextMessage(message(u"committed_transcript", "too late"));
        advance(3s);
        EXPECT_EQ(finishing.result(), QString());
    }
    {
        SCOPED_TRACE("dropped before anything was heard");
        const auto session = opened();
        session->send("A");
        service->socket().abort();
        ASSERT_TRUE(closes());
        // Sending on a dropped session must not throw; the drop is reported by the finish.
        session->send("B");
        StartedTask<QString> finishing(session->finish());
        ASSERT_TRUE(runUntil([&] { return finishing.isDone(); }));
        EXPECT_TRUE(failureOf(finishing).startsWith(QStringLiteral("ElevenLabs: connection failed: ")))
            << failureOf(finishing).toStdString();
    }
}

TEST_F(ElevenLabsSessionTest, UnreadableMessagesAreIgnoredAndOversizedOnesEndTheConnection)
{
    // Differs from the text of the binary frame, so the result shows that both were taken, in
    // order and joined with a space.
    service->committedTranscript = QStringLiteral("and the rest");
    const auto session = opened();
    QWebSocket& peer = service->socket();
    for (const char* junk : { "not json", "[]", R"({"message_type":7})", R"({"message_type":"telemetry"})",
             R"({"text":"no type"})" })
        peer.sendTextMessage(QString::fromUtf8(junk));
    // A binary frame is read like a text frame, so this commit counts, unlike the junk before it.
    peer.sendBinaryMessage(message(u"committed_transcript", "from a binary frame").toUtf8());
    // A second start message in an open session must change nothing.
    peer.sendTextMessage(message(u"session_started"));
    ASSERT_TRUE(service->delivered());
    session->send("A");
    EXPECT_EQ(runAsync(session->finish()), QStringLiteral("from a binary frame and the rest"));

    const auto flooded = opened();
    // One character over the limit, and plain ASCII, so characters and bytes agree. 1009 is the
    // close code for a message that is too big.
    service->socket().sendTextMessage(QString(SpeechSocket::messageLimit + 1, u'x'));
    ASSERT_TRUE(closes());
    EXPECT_EQ(service->last().closeCode, 1009);
    flooded->send("A");
    StartedTask<QString> finishing(flooded->finish());
    ASSERT_TRUE(runUntil([&] { return finishing.isDone(); }));
    EXPECT_TRUE(failureOf(finishing).startsWith(QStringLiteral("ElevenLabs: connection failed: the connection closed")))
        << failureOf(finishing).toStdString();
}

} // namespace
} // namespace velkin
