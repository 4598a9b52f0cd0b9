#include "Providers/OpenRouterError.h"

#include "Core/Support/Text.h"

namespace velkin {

namespace {

// How much of the refusal the message shows.
constexpr qsizetype shownBodyCharacters = 300;

} // namespace

OpenRouterError::OpenRouterError(int statusCode, QString body)
    : Error(QStringLiteral("OpenRouter HTTP %1: %2")
                .arg(QString::number(statusCode), Text::prefixCharacters(body, shownBodyCharacters)))
    , m_statusCode(statusCode)
    , m_body(std::move(body))
{
}

} // namespace velkin
