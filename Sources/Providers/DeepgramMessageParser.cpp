/*
 * Reads one message strictly and turns any JSONError into no result, so an unexpected message
 * cannot break the session that receives it.
 */
#include "Providers/DeepgramMessageParser.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/Support/Text.h"

namespace velkin::DeepgramMessageParser {

std::optional<DeepgramResult> parse(const QString& message)
{
    try {
        const JSONValue json = JSONText::read(message.toUtf8());
        const JSONCodec::Fields fields(json, QStringLiteral("Deepgram message"));
        const QString type = fields.string(u"type");
        const bool isFinal = fields.booleanOr(u"is_final", false);
        const bool fromFinalize = fields.booleanOr(u"from_finalize", false);
        const JSONValue* channel = fields.optional(u"channel");
        if (type != u"Results" || !channel)
            return std::nullopt;
        // Every alternative is decoded although only the first is used, so a single one without a
        // transcript discards the whole message.
        const QStringList transcripts = JSONCodec::Fields(*channel, QStringLiteral("Deepgram channel"))
            .list(u"alternatives", [](const JSONValue& alternative) {
                return JSONCodec::Fields(alternative, QStringLiteral("Deepgram alternative")).string(u"transcript");
            });
        // An empty list is valid JSON but has no front() to read.
        if (transcripts.isEmpty())
            return std::nullopt;
        return DeepgramResult { Text::trimmedWhitespaceAndNewlines(transcripts.front()), isFinal, fromFinalize };
    } catch (const JSONError&) {
        return std::nullopt;
    }
}

} // namespace velkin::DeepgramMessageParser
