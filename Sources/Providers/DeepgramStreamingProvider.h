#pragma once

#include "Core/Contracts/TranscriptionProvider.h"
#include "Core/Settings/RecognitionOptions.h"
#include "Core/Support/Sleeper.h"
#include "Providers/ServerTransport.h"
#include "Providers/TranscriptionPurpose.h"

#include <QUrl>

#include <memory>
#include <optional>

namespace velkin {

// The system's speech-to-text. Every session starts with a fresh token from
// the Velkin server ("v1/stt/token"), whose answer names the service it is
// for: an ElevenLabsSession for "elevenlabs", a DeepgramSession otherwise.
// The session is handed out only once it is open; one that fails to open is
// dropped (and so closed) and its error reaches the caller. Nothing is
// retried or logged here, and the token is never kept.
//
// Failures: the transport's (ServerError when signed out, HTTPLoadError),
// DeepgramError for an unusable token answer or a session that did not open.
class DeepgramStreamingProvider final : public TranscriptionProvider {
public:
    struct Dependencies {
        std::shared_ptr<const ServerTransport> transport;
        Sleeper& sleeper;
        // Passed unchanged to every session.
        std::optional<RecognitionOptions> options;
        TranscriptionPurpose purpose = TranscriptionPurpose::Turn;
    };

    struct Config {
        // Where the two services listen; the sessions append their paths.
        QUrl deepgram { QStringLiteral("wss://api.deepgram.com/") };
        QUrl elevenLabs { QStringLiteral("wss://api.elevenlabs.io/") };
    };

    DeepgramStreamingProvider(Dependencies dependencies, Config config);

    QCoro::Task<std::shared_ptr<TranscriptionSession>> startSession() override;

private:
    Dependencies m_dependencies;
    Config m_config;
};

} // namespace velkin
