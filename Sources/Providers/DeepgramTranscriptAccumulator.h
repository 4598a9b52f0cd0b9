#pragma once

#include "Providers/DeepgramMessageParser.h"

#include <QString>
#include <QStringList>

namespace velkin {

// The transcript of a session as results arrive: every final text, and the
// newest interim text after them. Both speech-to-text sessions keep one.
struct DeepgramTranscriptAccumulator {
    // The non-empty final texts, in arrival order.
    QStringList finalizedSegments;
    // The newest interim text; a final result clears it.
    QString interimText;

    bool operator==(const DeepgramTranscriptAccumulator&) const = default;

    void apply(const DeepgramResult& result);

    // The final texts and the interim text joined with single spaces.
    QString composedTranscript() const;
};

} // namespace velkin
