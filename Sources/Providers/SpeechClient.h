#pragma once

#include "Core/Contracts/SpeechSynthesisProvider.h"
#include "HTTP/HTTPRequest.h"
#include "Providers/ServerTransport.h"

#include <QString>
#include <QUrl>

#include <memory>

namespace velkin {

// Speaks sentences through the Velkin server. The answer of a 2xx status is
// the audio (an MP3 clip), returned as it came; any other status is a
// SpeechError. The transport's failures (ServerError for a refused sign-in,
// HTTPLoadError below HTTP) pass through unchanged. Immutable; calls may
// overlap, and the caller orders the clips.
class SpeechClient final : public SpeechSynthesisProvider {
public:
    // `voice` is the user's chosen voice; `fallbackVoice` the second speech
    // service's voice. Both are sent, and the server chooses.
    SpeechClient(std::shared_ptr<const ServerTransport> transport, QString voice, QString fallbackVoice);

    QCoro::Task<QByteArray> synthesize(QString sentence) override;

    static HTTPRequest speechRequest(const QUrl& baseURL, const QString& voice, const QString& fallbackVoice,
        const QString& text);

private:
    std::shared_ptr<const ServerTransport> m_transport;
    QString m_voice;
    QString m_fallbackVoice;
};

} // namespace velkin
