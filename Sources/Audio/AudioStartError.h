#pragma once

#include "Core/Support/Error.h"

#include <QAudio>

namespace velkin {

// An audio input that could not start. The domain names the object that
// failed ("MicrophoneCapture", "MicrophoneMeter"), or "QAudioSource" for an
// error of the platform's audio layer, which keeps its own code.
class AudioStartError : public Error {
public:
    AudioStartError(QString domain, int code, QString message);

    // The input has no sample rate: there is no device to capture from.
    static AudioStartError noInputDevice(QString domain);
    // The platform's audio layer refused to open the input.
    static AudioStartError platform(QAudio::Error error);
    // The platform's audio layer did not answer in time.
    static AudioStartError noAnswer(QString domain);

    const QString& domain() const { return m_domain; }
    int code() const { return m_code; }

private:
    QString m_domain;
    int m_code;
};

} // namespace velkin
