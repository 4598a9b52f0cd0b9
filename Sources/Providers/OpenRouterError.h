#pragma once

#include "Core/Support/Error.h"

namespace velkin {

// The server refused a model request. `body` is the whole refusal as read
// (it may quote the user's text, so it is never logged); the message shows
// the status and the start of it.
class OpenRouterError : public Error {
public:
    OpenRouterError(int statusCode, QString body);

    int statusCode() const { return m_statusCode; }
    const QString& body() const { return m_body; }

    bool operator==(const OpenRouterError& other) const
    {
        return m_statusCode == other.m_statusCode && m_body == other.m_body;
    }

private:
    int m_statusCode;
    QString m_body;
};

} // namespace velkin
