/*
 * Builds the errors of an audio input that could not start: each factory pairs its own fixed code,
 * 1 to 3, with a message, while the caller supplies the domain.
 */
#include "Audio/AudioStartError.h"

namespace velkin {

// The base class takes the message; domain and code are kept here.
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

AudioStartError AudioStartError::noAnswer(QString domain)
{
    return AudioStartError(std::move(domain), 2, QStringLiteral("The sound server did not answer."));
}

AudioStartError AudioStartError::refused(QString domain, const QString& reason)
{
    return AudioStartError(std::move(domain), 3, QStringLiteral("The sound server could not record: %1.").arg(reason));
}

} // namespace velkin
