/*
 * Folds results into one transcript: an interim text replaces the one before it, while a final
 * text is kept and drops the interim.
 */
#include "Providers/DeepgramTranscriptAccumulator.h"

#include "Core/Support/Text.h"

namespace velkin {

void DeepgramTranscriptAccumulator::apply(const DeepgramResult& result)
{
    if (!result.isFinal) {
        interimText = result.transcript;
        return;
    }
    interimText.clear();
    if (!result.transcript.isEmpty())
        finalizedSegments.append(result.transcript);
}

QString DeepgramTranscriptAccumulator::composedTranscript() const
{
    QStringList parts = finalizedSegments;
    if (!interimText.isEmpty())
        parts.append(interimText);
    // Finals "a" and "b" with interim "c" give "a b c".
    return Text::trimmedWhitespaceAndNewlines(parts.join(u' '));
}

} // namespace velkin
