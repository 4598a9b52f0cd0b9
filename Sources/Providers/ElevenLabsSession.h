#pragma once

#include "Providers/ElevenLabsTurn.h"
#include "Providers/SpeechSession.h"

namespace velkin {

// One realtime session with ElevenLabs' speech-to-text, driven with manual
// commits. The opening waits at most openTimeout for "session_started";
// every chunk travels as Base64 in a JSON text frame, one chunk behind, so
// that the finish sends the last one with the commit flag and waits at most
// finishTimeout for the committed transcript.
class ElevenLabsSession final : public SpeechSession {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds openTimeout { 5000 };
    static constexpr std::chrono::milliseconds finishTimeout { 3000 };

    QCoro::Task<void> open() override;

private:
    friend class SpeechSession;
    explicit ElevenLabsSession(Dependencies dependencies);

    void received(const QString& message) override;
    void socketFailed(const QString& description) override;
    void audio(QByteArray chunk) override;
    void finishRequested() override;
    QString transcriptSoFar() const override { return m_turn.accumulator.composedTranscript(); }

    void end(const ElevenLabsTurn::Ending& ending);

    ElevenLabsTurn m_turn;
};

} // namespace velkin
