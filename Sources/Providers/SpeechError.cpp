#include "Providers/SpeechError.h"

#include "Core/Support/Text.h"

namespace velkin {

namespace {

constexpr qsizetype bodyCharacters = 200;

} // namespace

SpeechError::SpeechError(int statusCode, QString body)
    : Error(QStringLiteral("Speech HTTP %1: %2")
                .arg(QString::number(statusCode), Text::prefixCharacters(body, bodyCharacters)))
    , m_statusCode(statusCode)
    , m_body(std::move(body))
{
}

} // namespace velkin
