#pragma once

#include "Core/Support/Error.h"

#include <QString>

namespace velkin {

// A service of the server refused a request. `body` is the whole answer as
// read (it may quote the user's text, so it is never logged); the message
// is the service's name, " HTTP ", the status, ": " and the start of the
// body.
class RefusedRequestError : public Error {
public:
    int statusCode() const { return m_statusCode; }
    const QString& body() const { return m_body; }

protected:
    RefusedRequestError(QStringView service, int statusCode, QString body, qsizetype shownBodyCharacters);

private:
    int m_statusCode;
    QString m_body;
};

} // namespace velkin
