/*
 * Runs a streaming speech session against a fake WebSocket service, with a clock that moves only
 * when a test advances it. finish() sends Finalize, waits up to two seconds for the result that
 * answers it, then sends CloseStream and closes; cancel() ends the session without text. Messages
 * travel through the event loop, so tests wait with delivered(), textsArrive() or closes() before
 * they rely on something having arrived. The close code tells the endings apart: 1000 after a
 * finish, 1001 after a cancel or a dropped session, 1009 for an oversized message.
 */
#include "Providers/DeepgramSession.h"
#include "SpeechSessionFixture.h"
#include "TestSupport/FakeDeepgramService.h"
#include "TestSupport/RawWebSocketPeer.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

using DeepgramSessionTest = SpeechSessionFixture<FakeDeepgramService, DeepgramSession>;

// The tests compare these as plain text, so key names and spacing must match what the session
// sends.
const QString finalize = QStringLiteral(R"({"type":"Finalize"})");
const QString closeStream = QStringLiteral(R"({"type":"CloseStream"})");

// Only results with isFinal set add to the transcript; the others are previews. fromFinalize marks
// a result as the answer to Finalize, which is what a waiting finish() looks for.
QString results(const char* transcript, bool isFinal, bool fromFinalize = false)
{
    return FakeDeepgramService::results(QString::fromUtf8(transcript), isFinal, fromFinalize);
}

// result() rethrows what ended the opening. If nothing was thrown, a failure is recorded and
// Failed is returned, which also differs from the Cancelled that the callers expect.
DeepgramError::Reason failureReason(const StartedTask<void>& task)
{
    try {
        task.result();
    } catch (const DeepgramError& error) {
        return error.reason();
    }
    ADD_FAILURE() << "the opening did not fail";
    return DeepgramError::Reason::Failed;
}

TEST_F(DeepgramSessionTest, StreamsAudioAndFinishesWithTheFinalizedTranscript)
{
    // The text the fake service gives in answer to Finalize.
    service->finalTranscript = QStringLiteral("how are you");
    const auto session = opened(RecognitionOptions {
        .autoDetect = false, .language = QStringLiteral("en-US"), .words = { QStringLiteral("C++"), QStringLiteral("Velkin") }, .dictation = true });
    const SpeechConnection& connection = service->last();
    EXPECT_EQ(connection.url.path(), QStringLiteral("/v1/listen"));
    // The query is compared in its encoded form to see the escaping: each plus of C++ must arrive
    // as %2B, since a bare one can be read as a space. Every word gets a keyterm of its own.
    EXPECT_EQ(connection.encodedQuery,
        "model=nova-3&encoding=linear16&sample_rate=16000&channels=1&interim_results=true&smart_format=true"
        "&language=en-US&keyterm=C%2B%2B&keyterm=Velkin&punctuate=true&dictation=true");
    EXPECT_EQ(connection.header("Authorization"), "Bearer TOKEN");

    session->send("chunk A");
    session->send("chunk B");
    ASSERT_TRUE(runUntil([&] { return connection.binaries.size() == 2; }));
    EXPECT_EQ(connection.binaries, (QList<QByteArray> { "chunk A", "chunk B" }));

    // Traced through: "hel" and "hello wor" are previews that "hello world" settles. The blank
    // final result adds neither text nor a space, and the previews "how" are dropped once Finalize
    // brings "how are you". Joined with one space, the two settled parts give the transcript
    // below.
    for (const QString& message : { results("hel", false), results("hello wor", false), results("hello world", true),
             results("how", false), results("  ", true), results("how", false) })
        service->socket().sendTextMessage(message);
    EXPECT_EQ(runAsync(session->finish()), QStringLiteral("hello world how are you"));

    ASSERT_TRUE(closes());
    EXPECT_EQ(connection.texts, (QStringList { finalize, closeStream }));
    EXPECT_EQ(connection.closeCode, 1000);
}

TEST_F(DeepgramSessionTest, AFinishWaitsTwoSecondsForAServiceThatNeverAnswers)
{
    // With no final transcript set, the service leaves Finalize unanswered, so only the deadline
    // can end the wait.
    service->finalTranscript.reset();
    const auto session = opened();
    service->socket().sendTextMessage(results("hello", true));
    service->socket().sendTextMessage(results("wor", false));
    // A finalised result before the finish only adds text.
    service->socket().sendTextMessage(results("world", true, true));
    // The results must reach the session before finish() is called. Otherwise "world", which is
    // marked as coming from Finalize, could pass for the answer and end the wait early.
    ASSERT_TRUE(service->delivered());

    StartedTask<QString> finishing(session->finish());
    // The arrival of Finalize shows that finish() is under way; the clock may move only after
    // that.
    ASSERT_TRUE(textsArrive(1));
    // 1999 ms is the last moment before the deadline and the next step lands exactly on 2000 ms,
    // so both sides of the limit are checked.
    advance(1999ms);
    EXPECT_FALSE(finishing.isDone());
    advance(1ms);
    ASSERT_TRUE(finishing.isDone());
    EXPECT_EQ(finishing.result(), QStringLiteral("hello world"));

    ASSERT_TRUE(closes());
    EXPECT_EQ(service->last().texts, (QStringList { finalize, closeStream }));
    EXPECT_EQ(service->last().closeCode, 1000);
}

TEST_F(DeepgramSessionTest, CancelEndsTheSessionOnceInEveryState)
{
    {
        SCOPED_TRACE("before the opening");
        const auto session = make();
        session->cancel();
        QCoreApplication::processEvents();
        StartedTask<void> opening(session->open());
        // No event loop runs between open() and this check: a session that was cancelled earlier
        // must refuse at once.
        ASSERT_TRUE(opening.isDone());
        EXPECT_EQ(failureReason(opening), DeepgramError::Reason::Cancelled);
    }
    {
        SCOPED_TRACE("while opening");
        const auto session = make();
        StartedTask<void> opening(session->open());
        session->cancel();
        // Here the opening had already begun, so its end arrives through the event loop and has to
        // be waited for.
        ASSERT_TRUE(runUntil([&] { return opening.isDone(); }));
        EXPECT_EQ(failureReason(opening), DeepgramError::Reason::Cancelled);
    }
    {
        SCOPED_TRACE("after the opening");
        const auto session = opened();
        service->socket().sendTextMessage(results("hello", true));
        session->cancel();
        // Cancelling discards what was heard, so "hello" must not come back.
        EXPECT_EQ(runAsync(session->finish()), QString());
        ASSERT_TRUE(closes());
        // No Finalize is sent after a cancel, as nobody waits for the remaining text.
        EXPECT_EQ(service->last().texts, QStringList { closeStream });
        EXPECT_EQ(service->last().closeCode, 1001);
    }
    {
        SCOPED_TRACE("while the finish waits, and a late answer");
        service->finalTranscript.reset();
        const auto session = opened();
        service->socket().sendTextMessage(results("hello", true));
        StartedTask<QString> finishing(session->finish());
        ASSERT_TRUE(textsArrive(1));
        session->cancel();
        ASSERT_TRUE(runUntil([&] { return finishing.isDone(); }));
        EXPECT_EQ(finishing.result(), QString());
        // The finish has already ended with empty text. Neither this late answer nor the deadline
        // passing afterwards may change it, which the last check of the block confirms.
        service->socket().sendTextMessage(results("too late", true, true));
        advance(2s);
        ASSERT_TRUE(closes());
        EXPECT_EQ(service->last().texts, (QStringList { finalize, closeStream }));
        EXPECT_EQ(service->last().closeCode, 1001);
        EXPECT_EQ(finishing.result(), QString());
    }
}

TEST_F(DeepgramSessionTest, ALostConnectionGivesWhatWasHeardOrSaysWhy)
{
    {
        SCOPED_TRACE("refused at the opening");
        // Normally nothing listens on port 1 of the local machine, so the connection is refused.
        const auto session = SpeechSession::make<DeepgramSession>({ clock, QUrl(QStringLiteral("ws://127.0.0.1:1/")), QStringLiteral("TOKEN"), std::nullopt });
        try {
            runAsync(session->open());
            ADD_FAILURE() << "opened";
        } catch (const DeepgramError& error) {
            // Only the start is compared, because the rest of the message depends on the cause of
            // the failed connection.
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("Deepgram connection failed: "))) << error.message().toStdString();
        }
    }
    {
        SCOPED_TRACE("dropped while the finish waits");
        service->finalTranscript.reset();
        const auto session = opened();
        service->socket().sendTextMessage(results("hello", true));
        ASSERT_TRUE(service->delivered());
        StartedTask<QString> finishing(session->finish());
        ASSERT_TRUE(textsArrive(1));
        // Drops the connection without a closing handshake. Text was already heard, so the finish
        // returns it and does not throw.
        service->socket().abort();
        ASSERT_TRUE(runUntil([&] { return finishing.isDone(); }));
        EXPECT_EQ(finishing.result(), QStringLiteral("hello"));
    }
    {
        SCOPED_TRACE("dropped before the finish, nothing heard");
        const auto session = opened();
        // With nothing heard there is no text to fall back on, so finish() throws, and its message
        // carries the reason given here.
        service->socket().close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("token expired"));
        ASSERT_TRUE(closes());
        StartedTask<QString> finishing(session->finish());
        // No deadline to wait for: the session knows the connection is gone.
        ASSERT_TRUE(runUntil([&] { return finishing.isDone(); }));
        try {
            finishing.result();
            ADD_FAILURE() << "finished";
        } catch (const DeepgramError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Deepgram connection failed: the connection closed (token expired)"));
        }
    }
}

TEST_F(DeepgramSessionTest, UnreadableMessagesAreIgnoredAndOversizedOnesEndTheConnection)
{
    const auto session = opened();
    QWebSocket& peer = service->socket();
    // A binary frame holding valid JSON is read like a text frame.
    peer.sendBinaryMessage(results("read from a binary frame", true).toUtf8());
    // These range from broken JSON to nearly valid results. The last one has a transcript, but its
    // is_final is a string and not a boolean, so "x" must not be added.
    for (const char* junk : { "not json", "[1,2]", R"({"type":"Metadata"})", R"({"type":"Results"})",
             R"({"type":"Results","channel":{"alternatives":[]}})",
             R"({"type":"Results","is_final":"yes","channel":{"alternatives":[{"transcript":"x"}]}})" })
        peer.sendTextMessage(QString::fromUtf8(junk));
    peer.sendBinaryMessage(QByteArray("\xFF\xFE", 2));
    // One character over the limit is enough to end the connection. Text heard before that must
    // survive, as the finish below shows.
    peer.sendTextMessage(QString(SpeechSocket::messageLimit + 1, u'x'));
    ASSERT_TRUE(closes());
    EXPECT_EQ(service->last().closeCode, 1009);
    EXPECT_EQ(runAsync(session->finish()), QStringLiteral("read from a binary frame"));
}

TEST(DeepgramSessionCutTest, AMessageCutOffByTheServiceEndsTheSession)
{
    // No fixture sets things up here, and Qt's sockets need an application object for their
    // events.
    ensureCoreApplication();
    // The frame stands for 100 bytes but its text stops after 12, so the message can never be
    // completed.
    RawWebSocketPeer peer(RawWebSocketPeer::cutTextFrame(100, "{\"type\":\"Res"));
    // A machine that does not allow listening says nothing about the session, so the test is
    // skipped and not failed.
    if (!peer.isListening())
        GTEST_SKIP() << "the raw peer could not listen on 127.0.0.1";
    // This clock is never advanced, so the two-second deadline cannot end the finish; only the
    // loss of the connection can.
    FakeClock clock;
    const auto session = SpeechSession::make<DeepgramSession>({ clock, peer.baseURL(), QStringLiteral("TOKEN"), std::nullopt });
    runAsync(session->open());
    StartedTask<QString> finishing(session->finish());
    ASSERT_TRUE(runUntil([&] { return finishing.isDone(); }));
    EXPECT_THROW(finishing.result(), DeepgramError);
}

TEST_F(DeepgramSessionTest, ADroppedSessionClosesItsConnection)
{
    // The returned handle is dropped at the end of this statement, which leaves the session
    // without an owner while its connection is still open.
    opened();
    // The session goes on its next event-loop turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(closes());
    EXPECT_EQ(service->last().closeCode, 1001);
}

} // namespace
} // namespace velkin
