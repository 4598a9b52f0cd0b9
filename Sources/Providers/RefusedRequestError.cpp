/*
 * Formats a refusal into a short message while the whole body stays readable.
 */
#include "Providers/RefusedRequestError.h"

#include "Core/Support/Text.h"

namespace velkin {

// The base is initialised first, so the message reads `body` before it is moved away.
RefusedRequestError::RefusedRequestError(QStringView service, int statusCode, QString body,
    qsizetype shownBodyCharacters)
    : Error(QStringLiteral("%1 HTTP %2: %3")
                .arg(service, QString::number(statusCode), Text::prefixCharacters(body, shownBodyCharacters)))
    , m_statusCode(statusCode)
    , m_body(std::move(body))
{
}

} // namespace velkin
