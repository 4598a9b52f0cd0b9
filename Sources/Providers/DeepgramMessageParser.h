#pragma once

#include <QString>

#include <optional>

namespace velkin {

// One transcription result from Deepgram.
struct DeepgramResult {
    // The first alternative's text, trimmed.
    QString transcript;
    // The service will not revise this segment any more.
    bool isFinal = false;
    // The result answers a "Finalize" request.
    bool fromFinalize = false;

    bool operator==(const DeepgramResult&) const = default;
};

// Reads Deepgram's messages: only "Results" with at least one alternative
// count; anything else, readable or not, gives nothing.
namespace DeepgramMessageParser {

std::optional<DeepgramResult> parse(const QString& message);

// Whether a result ends a finish that waits for the answer to "Finalize".
inline bool resolvesFinish(const DeepgramResult& result, bool awaitingFinal)
{
    return result.fromFinalize && awaitingFinal;
}

} // namespace DeepgramMessageParser

} // namespace velkin
