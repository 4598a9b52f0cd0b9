#pragma once

#include "Providers/DeepgramTranscriptAccumulator.h"
#include "Providers/SpeechSession.h"

namespace velkin {

// One streaming session with Deepgram's live transcription. Audio goes out
// as binary frames while interim and final results come back; a finish asks
// the service to finalise ("Finalize"), waits at most finishTimeout for that
// answer and gives the composed transcript, then ends the stream
// ("CloseStream") and closes the socket normally.
//
// When the connection fails, a finish gives what was heard, or fails with
// the reason when nothing was.
class DeepgramSession final : public SpeechSession {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds openTimeout { 60000 };
    static constexpr std::chrono::milliseconds finishTimeout { 2000 };

    QCoro::Task<void> open() override;

private:
    friend class SpeechSession;
    explicit DeepgramSession(Dependencies dependencies);

    void handshakeDone() override { opened(); }
    void received(const QString& message) override;
    void socketFailed(const QString& description) override;
    void audio(QByteArray chunk) override;
    void finishRequested() override;
    QString transcriptSoFar() const override { return m_accumulator.composedTranscript(); }
    void closing() override;

    void sendControl(QStringView type);
    // What a finish gets once the connection is gone.
    void answerAfterFailure(const QString& description);

    DeepgramTranscriptAccumulator m_accumulator;
    bool m_awaitingFinal = false;
    // The connection failed before a finish waited for its answer.
    std::optional<QString> m_failure;
};

} // namespace velkin
