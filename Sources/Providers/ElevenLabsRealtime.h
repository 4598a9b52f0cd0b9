#pragma once

#include "Core/Settings/RecognitionOptions.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

// The wire of ElevenLabs' realtime speech-to-text socket: its address, the
// audio frames sent to it and the messages read from it.
namespace velkin::ElevenLabsRealtime {

inline constexpr int sampleRate = 16000;
inline constexpr qsizetype maximumKeyterms = 50;
// In user-perceived characters.
inline constexpr qsizetype maximumKeytermLength = 20;

// A text heard so far, which the service may still revise.
struct Partial {
    QString text;
    bool operator==(const Partial&) const = default;
};

// The text of the audio up to a commit, final.
struct Committed {
    QString text;
    bool operator==(const Committed&) const = default;
};

// The service gave up: `type` is its message type, `text` the type and the
// service's own explanation.
struct Failure {
    QString type;
    QString text;
    bool operator==(const Failure&) const = default;

    // The service heard no speech in the committed audio: an empty
    // transcript, not a fault.
    bool isNoSpeech() const { return type == u"insufficient_audio_activity"; }
};

// The session is ready for audio.
struct Started {
    bool operator==(const Started&) const = default;
};

using Message = std::variant<Partial, Committed, Failure, Started>;

// The service's "/v1/speech-to-text/realtime" with the model, the token (the
// only place it travels), the audio format and manual commits; then the
// language when the user fixed one, and the custom words that fit as key
// terms. Values are percent-encoded, a "+" as "%2B".
QUrl websocketURL(const QUrl& service, const QString& token, const std::optional<RecognitionOptions>& options);

// One audio frame: the chunk in Base64 inside a JSON object, with the commit
// flag that asks for the committed transcript of everything sent so far.
QString audioMessage(const QByteArray& chunk, bool commit);

// One message read from the socket; nothing for what is not a JSON object
// with a known "message_type".
std::optional<Message> parse(const QString& message);

} // namespace velkin::ElevenLabsRealtime
