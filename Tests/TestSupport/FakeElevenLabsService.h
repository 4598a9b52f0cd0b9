#pragma once

#include "TestSupport/FakeSpeechService.h"

#include <QString>

#include <optional>

namespace velkin {

// ElevenLabs' realtime speech-to-text on loopback. It starts every session
// at once unless `startsSessions` is off, and answers an audio chunk sent
// with the commit flag with `committedTranscript`, or stays silent when that
// is absent.
class FakeElevenLabsService : public FakeSpeechService {
public:
    FakeElevenLabsService();

    bool startsSessions = true;
    std::optional<QString> committedTranscript = QStringLiteral("hello world");

    // The service's messages.
    static QString message(const char16_t* type, const QString& text = QString());
    static QString failure(const char16_t* type, const QString& error);
    // Whether an audio frame carries the commit flag.
    static bool isCommit(const QString& frame);
};

} // namespace velkin
