/*
 * Translates between the session's values and the text of the realtime socket. websocketURL gives
 * the address to open, audioMessage wraps each outgoing chunk, and parse sorts each incoming
 * message into one variant. Nothing here keeps state, so the order of messages is up to the
 * caller.
 */
#include "Providers/ElevenLabsRealtime.h"

#include "Core/JSON/JSONText.h"
#include "Core/Support/Text.h"
#include "Providers/ServerRequest.h"

#include <array>
#include <algorithm>

namespace velkin::ElevenLabsRealtime {

namespace {

// The message types that parse reports as a Failure. A type missing from this list is dropped like
// any unknown message, so the session would not learn of it.
constexpr std::array<std::u16string_view, 14> failureTypes {
    u"error",
    u"auth_error",
    u"quota_exceeded",
    u"commit_throttled",
    u"unaccepted_terms",
    u"rate_limited",
    u"queue_overflow",
    u"resource_exhausted",
    u"session_time_limit_exceeded",
    u"input_error",
    u"invalid_request",
    u"chunk_size_exceeded",
    u"insufficient_audio_activity",
    u"transcriber_error",
};

bool isFailureType(const QString& type)
{
    return std::any_of(failureTypes.begin(), failureTypes.end(),
        [&](std::u16string_view known) { return QStringView(known.data(), qsizetype(known.size())) == type; });
}

// A missing member and one that is not a string both read as an empty string.
QString textMember(const JSONValue& message, QStringView key)
{
    const JSONValue* member = message.member(key);
    return member ? member->string().value_or(QString()) : QString();
}

} // namespace

QUrl websocketURL(const QUrl& service, const QString& token, const std::optional<RecognitionOptions>& options)
{
    QList<ServerRequest::QueryItem> query {
        { QStringLiteral("model_id"), QStringLiteral("scribe_v2_realtime") },
        { QStringLiteral("token"), token },
        { QStringLiteral("audio_format"), QStringLiteral("pcm_%1").arg(sampleRate) },
        { QStringLiteral("commit_strategy"), QStringLiteral("manual") },
    };
    if (options) {
        if (!options->autoDetect) {
            // Only the part before the first hyphen is sent: "en-US" gives "en". An empty language
            // gives no pieces and adds no item.
            const QStringList pieces = options->language.split(u'-', Qt::SkipEmptyParts);
            if (!pieces.isEmpty())
                query.append({ QStringLiteral("language_code"), pieces.front() });
        }
        qsizetype terms = 0;
        for (const QString& word : options->words) {
            // Only accepted words count towards the limit. Of 60 words with 15 too long, the other
            // 45 are all sent, each as its own "keyterms" item.
            if (terms == maximumKeyterms)
                break;
            if (word.isEmpty() || Text::characterCount(word) > maximumKeytermLength)
                continue;
            query.append({ QStringLiteral("keyterms"), word });
            ++terms;
        }
    }
    return ServerRequest::endpoint(service,
        { QStringLiteral("v1"), QStringLiteral("speech-to-text"), QStringLiteral("realtime") }, query);
}

QString audioMessage(const QByteArray& chunk, bool commit)
{
    const JSONValue message = JSONValue::object({
        { QStringLiteral("message_type"), QStringLiteral("input_audio_chunk") },
        { QStringLiteral("audio_base_64"), QString::fromLatin1(chunk.toBase64()) },
        { QStringLiteral("commit"), commit },
        { QStringLiteral("sample_rate"), sampleRate },
    });
    return QString::fromUtf8(JSONText::write(message));
}

std::optional<Message> parse(const QString& message)
{
    JSONValue json;
    try {
        json = JSONText::read(message.toUtf8());
    } catch (const JSONError&) {
        return std::nullopt;
    }
    if (!json.object())
        return std::nullopt;
    const QString type = textMember(json, u"message_type");
    // Trimming makes a whitespace-only text empty, which the accumulator then leaves out.
    const QString text = Text::trimmedWhitespaceAndNewlines(textMember(json, u"text"));
    if (type == u"session_started")
        return Started {};
    if (type == u"partial_transcript")
        return Partial { text };
    if (type == u"committed_transcript")
        return Committed { text };
    // The type is kept apart from the text because isNoSpeech compares it exactly.
    if (isFailureType(type))
        return Failure { type, type + QStringLiteral(": ") + textMember(json, u"error") };
    return std::nullopt;
}

} // namespace velkin::ElevenLabsRealtime
