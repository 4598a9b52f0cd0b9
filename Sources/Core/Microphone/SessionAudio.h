#pragma once

#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Contracts/TranscriptionSession.h"
#include "Core/Support/CancelToken.h"
#include "Core/Support/Error.h"

#include <QByteArray>
#include <QList>

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

namespace velkin {

class Sleeper;

// A speech-to-text session that did not open while its audio was held.
class SessionAudioError : public Error {
public:
    using Error::Error;

    static SessionAudioError notOpened(std::chrono::milliseconds within);
};

// The audio of one speech-to-text session, from the first chunk the
// microphone gives (and any heard just before it) to the end. The microphone
// starts at once while the session takes a moment to open, so until it opens
// the audio is held, in order, and the first words are not lost; once it
// opens, what was held goes to it in one pass and every later chunk straight
// after.
//
// The hold is bounded: a session that has not opened within `hold` fails,
// and so does one whose held audio would pass `hold` of sound (16 kHz 16-bit
// mono: 32,000 bytes a second, about 256 KB for 8 s). The held audio is then
// let go and nothing more is kept, so a service that never answers cannot
// grow memory, and the owner hears of the failure from open(). Each press of
// the talk keys, each dictation, each press into a text field and each
// always-on utterance has one. Main thread; made shared, since its opening
// may outlive its owner's interest in it.
class SessionAudio : public std::enable_shared_from_this<SessionAudio> {
public:
    static constexpr std::chrono::seconds standardHold { 8 };
    static constexpr qsizetype bytesPerSecond = 32000;

    static std::shared_ptr<SessionAudio> make(std::chrono::milliseconds hold = standardHold,
        QList<QByteArray> heardBefore = {});

    // Sends the chunk to the open session, or holds it. Ignored once the
    // audio was dropped or the hold given up.
    void take(QByteArray chunk);

    // Opens a session of the provider and hands it the audio held so far.
    // Throws the provider's error; SessionAudioError when the session did not
    // open within the hold, when the held audio outgrew it, or when the audio
    // was dropped meanwhile. A session that opens after any of these is
    // cancelled at once. Once per object.
    QCoro::Task<std::shared_ptr<TranscriptionSession>> open(std::shared_ptr<TranscriptionProvider> provider,
        Sleeper& sleeper);

    // Abandons the audio: an open session is cancelled, the held audio let
    // go, and a session still opening is cancelled when it opens.
    void drop();

    // The open session; null before it opens and once dropped.
    const std::shared_ptr<TranscriptionSession>& session() const { return m_session; }
    qsizetype heldBytes() const { return m_heldBytes; }
    bool isDropped() const { return m_state == State::Dropped; }

private:
    enum class State { Holding, Open, Dropped };

    SessionAudio(std::chrono::milliseconds hold, QList<QByteArray> heardBefore);

    // The session opened: whether it was taken (false once dropped).
    bool attach(const std::shared_ptr<TranscriptionSession>& session);
    void letGo();

    std::chrono::milliseconds m_hold;
    qsizetype m_limitBytes;
    State m_state = State::Holding;
    QList<QByteArray> m_held;
    qsizetype m_heldBytes = 0;
    std::shared_ptr<TranscriptionSession> m_session;
    // Ends the opening's wait early: the audio was dropped or outgrew the
    // hold, or the session opened.
    CancelToken m_stopWaiting;
};

} // namespace velkin
