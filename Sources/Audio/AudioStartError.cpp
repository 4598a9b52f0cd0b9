#include "Audio/AudioStartError.h"

namespace velkin {

AudioStartError::AudioStartError(QString domain, int code, QString message)
    : Error(std::move(message))
    , m_domain(std::move(domain))
    , m_code(code)
{
}

AudioStartError AudioStartError::noInputDevice(QString domain)
{
    return AudioStartError(std::move(domain), 1, QStringLiteral("No input device"));
}

AudioStartError AudioStartError::platform(QAudio::Error error)
{
    QString message;
    switch (error) {
    case QAudio::OpenError:
        message = QStringLiteral("The audio input could not be opened.");
        break;
    case QAudio::IOError:
        message = QStringLiteral("The audio input could not be read.");
        break;
    case QAudio::UnderrunError:
    case QAudio::FatalError:
    case QAudio::NoError:
        message = QStringLiteral("The audio input failed.");
        break;
    }
    return AudioStartError(QStringLiteral("QAudioSource"), int(error), message);
}

AudioStartError AudioStartError::noAnswer(QString domain)
{
    return AudioStartError(std::move(domain), 2, QStringLiteral("The audio input did not answer."));
}

} // namespace velkin
