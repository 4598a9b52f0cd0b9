#pragma once

#include <QString>

namespace velkin {

// The streaming speech-to-text service a token was issued for.
enum class SpeechProvider { Deepgram, ElevenLabs };

// A short-lived credential for one streaming session, from the Velkin server.
struct SpeechToken {
    QString token;
    SpeechProvider provider = SpeechProvider::Deepgram;

    bool operator==(const SpeechToken&) const = default;
};

} // namespace velkin
