#pragma once

#include "TestSupport/FakeSpeechService.h"

#include <QString>

#include <optional>

namespace velkin {

// Deepgram's live transcription on loopback. It answers "Finalize" with a
// final result carrying `finalTranscript`, or stays silent when that is
// absent; everything else it keeps without answering.
class FakeDeepgramService : public FakeSpeechService {
public:
    FakeDeepgramService();

    std::optional<QString> finalTranscript = QStringLiteral("hello world");

    // A "Results" message as the service sends it.
    static QString results(const QString& transcript, bool isFinal, bool fromFinalize = false);
    // Whether a text frame is the control message of that type.
    static bool isControl(const QString& message, QStringView type);
};

} // namespace velkin
