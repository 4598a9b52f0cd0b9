/*
 * Builds the POST that asks for a speech-to-text token and turns its answer into a SpeechToken.
 * The functions share no state: the caller sends what tokenRequest builds and hands the body and
 * status to speechToken, which returns a token that is not empty or throws DeepgramError.
 */
#include "Providers/DeepgramTokenClient.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/Text.h"
#include "Providers/DeepgramError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

namespace velkin::DeepgramTokenClient {

namespace {

// How much of a refused answer's body its error shows.
constexpr qsizetype shownBodyCharacters = 200;

QStringList endpoint() { return { QStringLiteral("v1"), QStringLiteral("stt"), QStringLiteral("token") }; }

} // namespace

HTTPRequest tokenRequest(const QUrl& baseURL, TranscriptionPurpose purpose)
{
    constexpr auto timeout = ServerTiming::speechToken;
    if (purpose == TranscriptionPurpose::Dictation)
        return ServerRequest::makeJSON(baseURL, "POST", endpoint(), timeout,
            { { QStringLiteral("purpose"), QStringLiteral("dictation") } });
    return ServerRequest::make(baseURL, "POST", endpoint(), timeout);
}

SpeechToken speechToken(const QByteArray& body, int statusCode)
{
    if (!ServerRequest::isSuccess(statusCode)) {
        // The body is decoded before it is cut, so the cut can't split a UTF-8 sequence.
        const QString start = Text::prefixCharacters(Text::fromUtf8(body), shownBodyCharacters);
        throw DeepgramError(QStringLiteral("Token request failed (HTTP %1): %2").arg(QString::number(statusCode), start));
    }
    // Malformed JSON, a missing "token" and an empty one all leave this block without returning
    // and meet the single throw below.
    try {
        const JSONValue json = JSONText::read(body);
        const JSONCodec::Fields fields(json, QStringLiteral("speech token answer"));
        SpeechToken token { .token = fields.string(u"token") };
        if (fields.optionalString(u"provider") == QStringLiteral("elevenlabs"))
            token.provider = SpeechProvider::ElevenLabs;
        if (!token.token.isEmpty())
            return token;
    } catch (const JSONError&) {
    }
    throw DeepgramError(QStringLiteral("The server's token response held no token"));
}

} // namespace velkin::DeepgramTokenClient
