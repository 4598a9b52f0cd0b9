/*
 * Checks, without a network, the text and addresses exchanged with two speech services and the
 * server that hands out their tokens. Canned messages go through the parsers and are compared with
 * whole result values, while built addresses are compared byte for byte, so the order of query
 * items counts. The accumulator test is the stateful one: its steps build on each other and cannot
 * be reordered. Tables of cases print the message or the case name on failure.
 */
#include "Core/JSON/JSONText.h"
#include "Providers/DeepgramError.h"
#include "Providers/DeepgramTokenClient.h"
#include "Providers/DeepgramTranscriptAccumulator.h"
#include "Providers/DeepgramURLBuilder.h"
#include "Providers/ElevenLabsRealtime.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using ElevenLabsRealtime::Message;

// Keeps the percent-encoding, so that the tests see whether a plus or a space was escaped; a
// decoded query would hide the difference.
QByteArray query(const QUrl& url) { return url.query(QUrl::FullyEncoded).toUtf8(); }

TEST(SpeechWireTest, DeepgramResultsAreReadOnlyFromResultsWithAnAlternative)
{
    struct Case {
        const char* message;
        std::optional<DeepgramResult> result;
    };
    // The text is trimmed and the first alternative wins. A transcript of white space still gives
    // a result, with empty text, whereas a missing transcript gives none. A null is_final counts
    // as false, but the number 1 makes the whole message unusable.
    const Case cases[] = {
        { R"({"type":"Results","channel":{"alternatives":[{"transcript":"  hi  "}]}})", DeepgramResult { QStringLiteral("hi") } },
        { R"({"type":"Results","is_final":true,"from_finalize":true,"speech_final":true,"channel":{"alternatives":[{"transcript":"a"},{"transcript":"b"}]}})",
            DeepgramResult { QStringLiteral("a"), true, true } },
        { R"({"type":"Results","is_final":null,"channel":{"alternatives":[{"transcript":"\n"}]}})", DeepgramResult {} },
        { R"({"type":"Metadata","channel":{"alternatives":[{"transcript":"x"}]}})", std::nullopt },
        { R"({"type":"Results"})", std::nullopt },
        { R"({"type":"Results","channel":{}})", std::nullopt },
        { R"({"type":"Results","channel":{"alternatives":[]}})", std::nullopt },
        { R"({"type":"Results","channel":{"alternatives":[{"confidence":1}]}})", std::nullopt },
        { R"({"type":"Results","is_final":1,"channel":{"alternatives":[{"transcript":"x"}]}})", std::nullopt },
        { R"({"channel":{"alternatives":[{"transcript":"x"}]}})", std::nullopt },
        { "[]", std::nullopt },
        { "Results", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeepgramMessageParser::parse(QString::fromUtf8(c.message)), c.result) << c.message;
}

TEST(SpeechWireTest, TheTranscriptIsTheFinalTextsAndTheNewestInterimText)
{
    DeepgramTranscriptAccumulator transcript;
    const auto apply = [&](const char* text, bool isFinal) {
        transcript.apply(DeepgramResult { QString::fromUtf8(text), isFinal });
        return transcript.composedTranscript();
    };
    EXPECT_EQ(apply("hel", false), QStringLiteral("hel"));
    EXPECT_EQ(apply("hello wor", false), QStringLiteral("hello wor"));
    // The final text replaces the interim "hello wor" rather than following it, and the next
    // interim text is joined to it with one space.
    EXPECT_EQ(apply("hello world", true), QStringLiteral("hello world"));
    EXPECT_EQ(apply("how", false), QStringLiteral("hello world how"));
    EXPECT_EQ(apply("", true), QStringLiteral("hello world")) << "an empty final text clears the interim text";
    EXPECT_EQ(apply("how are you", true), QStringLiteral("hello world how are you"));
    // The empty final text above added no segment, or there would be three here and a stray space
    // in the composed text.
    EXPECT_EQ(transcript.finalizedSegments, (QStringList { QStringLiteral("hello world"), QStringLiteral("how are you") }));
}

TEST(SpeechWireTest, TheDeepgramAddressCarriesTheFixedItemsThenTheOptions)
{
    const QUrl service(QStringLiteral("wss://stt.example/"));
    const QByteArray fixed = "model=nova-3&encoding=linear16&sample_rate=16000&channels=1&interim_results=true&smart_format=true";
    const QUrl plain = DeepgramURLBuilder::websocketURL(service, std::nullopt);
    EXPECT_EQ(plain.toString(QUrl::RemoveQuery), QStringLiteral("wss://stt.example/v1/listen"));
    EXPECT_EQ(query(plain), fixed);
    // Detection outranks the language: "en" is set, yet the query says multi. Each word becomes
    // its own keyterm item, and dictation adds nothing to the query here.
    const RecognitionOptions detected { .autoDetect = true, .language = QStringLiteral("en"),
        .words = { QStringLiteral("A+B"), QStringLiteral("two words") }, .dictation = true };
    EXPECT_EQ(query(DeepgramURLBuilder::websocketURL(service, detected)),
        fixed + "&language=multi&keyterm=A%2BB&keyterm=two%20words");

    const QNetworkRequest request = DeepgramURLBuilder::socketRequest(service, QStringLiteral("secret"), std::nullopt);
    // Comparing the whole list also proves that no other raw header is set.
    EXPECT_EQ(request.rawHeaderList(), QList<QByteArray> { "Authorization" });
    EXPECT_EQ(request.rawHeader("Authorization"), "Bearer secret");
}

TEST(SpeechWireTest, TheElevenLabsAddressCarriesTheTokenLanguageAndKeyTerms)
{
    const QUrl service(QStringLiteral("wss://stt.example/"));
    // The plus in the token "t+k" must travel as %2B, since form decoding reads a bare plus as a
    // space.
    const QByteArray fixed = "model_id=scribe_v2_realtime&token=t%2Bk&audio_format=pcm_16000&commit_strategy=manual";
    const auto address = [&](RecognitionOptions options) {
        return query(ElevenLabsRealtime::websocketURL(service, QStringLiteral("t+k"), options));
    };
    EXPECT_EQ(ElevenLabsRealtime::websocketURL(service, QStringLiteral("t+k"), std::nullopt).path(),
        QStringLiteral("/v1/speech-to-text/realtime"));
    EXPECT_EQ(query(ElevenLabsRealtime::websocketURL(service, QStringLiteral("t+k"), std::nullopt)), fixed);
    // The region is cut off, so "en-US" becomes "en"; with detection on, no language is sent at
    // all.
    EXPECT_EQ(address({ .autoDetect = false, .language = QStringLiteral("en-US") }), fixed + "&language_code=en");
    EXPECT_EQ(address({ .autoDetect = true, .language = QStringLiteral("en-US") }), fixed);
    // Nothing stands before the first hyphen, so the item is left out rather than sent empty.
    EXPECT_EQ(address({ .autoDetect = false, .language = QStringLiteral("--") }), fixed);

    // Of these 63 words the empty one and the one of 21 characters are dropped, while 20
    // characters still pass. That leaves 61, of which the first 50 are sent: the y word and w0 to
    // w48. Dropped words do not use up places, or the list would end earlier.
    QStringList words { QString(), QString(21, u'x'), QString(20, u'y') };
    for (int i = 0; i < 60; ++i)
        words.append(QStringLiteral("w%1").arg(i));
    const QByteArray many = address({ .autoDetect = true, .words = words });
    EXPECT_EQ(many.count("keyterms="), 50);
    EXPECT_TRUE(many.startsWith(fixed + "&keyterms=" + QByteArray(20, 'y') + "&keyterms=w0&")) << many.constData();
    EXPECT_TRUE(many.endsWith("&keyterms=w48")) << many.constData();
}

TEST(SpeechWireTest, ElevenLabsAudioFramesAndMessages)
{
    // Reading the message back into a value makes the comparison independent of the spacing of the
    // JSON.
    const JSONValue frame = JSONText::read(ElevenLabsRealtime::audioMessage("\x01\x02\xff", true).toUtf8());
    EXPECT_EQ(frame, JSONValue::object({ { QStringLiteral("message_type"), u"input_audio_chunk" },
                         { QStringLiteral("audio_base_64"), u"AQL/" }, { QStringLiteral("commit"), true },
                         { QStringLiteral("sample_rate"), 16000 } }));

    struct Case {
        const char* message;
        std::optional<Message> parsed;
    };
    // A committed transcript counts even when its text is missing or not a string, and then holds
    // empty text. A failure keeps its type and puts it before the error text; an error that is not
    // a string leaves nothing after the colon. Unknown types give no message.
    const Case cases[] = {
        { R"({"message_type":"session_started","session_id":"s"})", Message { ElevenLabsRealtime::Started {} } },
        { R"({"message_type":"partial_transcript","text":" hel "})", Message { ElevenLabsRealtime::Partial { QStringLiteral("hel") } } },
        { R"({"message_type":"committed_transcript","text":7})", Message { ElevenLabsRealtime::Committed {} } },
        { R"({"message_type":"committed_transcript"})", Message { ElevenLabsRealtime::Committed {} } },
        { R"({"message_type":"auth_error","error":"bad token"})",
            Message { ElevenLabsRealtime::Failure { QStringLiteral("auth_error"), QStringLiteral("auth_error: bad token") } } },
        { R"({"message_type":"insufficient_audio_activity","error":{"code":1}})",
            Message { ElevenLabsRealtime::Failure { QStringLiteral("insufficient_audio_activity"),
                QStringLiteral("insufficient_audio_activity: ") } } },
        { R"({"message_type":"telemetry"})", std::nullopt },
        { R"({"message_type":null})", std::nullopt },
        { R"(["session_started"])", std::nullopt },
        { "session_started", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElevenLabsRealtime::parse(QString::fromUtf8(c.message)), c.parsed) << c.message;
}

TEST(SpeechWireTest, TheTokenAnswerNamesTheServiceOrSaysWhyItIsUnusable)
{
    struct Case {
        const char* name;
        int status;
        QByteArray body;
        std::optional<SpeechToken> token;
        QString error;
    };
    const QString noToken = QStringLiteral("The server's token response held no token");
    // Just the exact spelling "elevenlabs" selects that provider here; other strings, null or a
    // missing name leave the token's default, but a number spoils the answer. Status 204 gets past
    // the status check and fails for want of a token. From a refusal's body of 1000 characters,
    // 200 reach the message.
    const Case cases[] = {
        { "elevenlabs", 200, R"({"token":"t","provider":"elevenlabs"})", SpeechToken { QStringLiteral("t"), SpeechProvider::ElevenLabs }, {} },
        { "another spelling", 200, R"({"token":"t","provider":"ElevenLabs"})", SpeechToken { QStringLiteral("t") }, {} },
        { "deepgram", 201, R"({"token":"t","provider":"deepgram"})", SpeechToken { QStringLiteral("t") }, {} },
        { "no provider", 200, R"({"token":"t","provider":null})", SpeechToken { QStringLiteral("t") }, {} },
        { "empty token", 200, R"({"token":""})", std::nullopt, noToken },
        { "no body", 204, "", std::nullopt, noToken },
        { "provider not a string", 200, R"({"token":"t","provider":1})", std::nullopt, noToken },
        { "refused", 500, QByteArray(1000, 'e'), std::nullopt,
            QStringLiteral("Token request failed (HTTP 500): ") + QString(200, u'e') },
        { "refused without a body", 403, "", std::nullopt, QStringLiteral("Token request failed (HTTP 403): ") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // A token returned where the case expects none differs from the empty optional, so a
            // missing exception fails here too.
            const SpeechToken token = DeepgramTokenClient::speechToken(c.body, c.status);
            EXPECT_EQ(token, c.token);
        } catch (const DeepgramError& error) {
            EXPECT_FALSE(c.token);
            EXPECT_EQ(error.message(), c.error);
        }
    }
}

} // namespace
} // namespace velkin
