#pragma once

#include <QByteArray>
#include <QString>

#include <QCoro/QCoroTask>

namespace velkin {

// One streaming speech-to-text session: the audio of one listening turn goes
// in, the transcript comes out at the end.
class TranscriptionSession {
public:
    virtual ~TranscriptionSession() = default;

    // One chunk of 16-bit linear PCM, mono, 16 kHz, as the microphone gives
    // it. Called from the audio thread, chunk after chunk, in order; never
    // fails to the caller.
    virtual void send(QByteArray pcm16Audio) = 0;

    // The audio is complete: waits for the final result and gives the whole
    // transcript, possibly empty. Throws when the transcription failed.
    virtual QCoro::Task<QString> finish() = 0;

    // Abandons the session at once; no transcript follows.
    virtual void cancel() = 0;
};

} // namespace velkin
