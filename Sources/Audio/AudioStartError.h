#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// An audio input that could not start. The domain names the object that
// failed ("MicrophoneCapture", "MicrophoneMeter").
class AudioStartError : public Error {
public:
    AudioStartError(QString domain, int code, QString message);

    // There is no source to capture from.
    static AudioStartError noInputDevice(QString domain);
    // The sound server did not answer in time.
    static AudioStartError noAnswer(QString domain);
    // The sound server refused the connection or the recording, saying why.
    static AudioStartError refused(QString domain, const QString& reason);

    const QString& domain() const { return m_domain; }
    int code() const { return m_code; }

private:
    QString m_domain;
    int m_code;
};

} // namespace velkin
