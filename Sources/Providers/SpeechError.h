#pragma once

#include "Core/Support/Error.h"

#include <QString>

namespace velkin {

// The server refused to speak a sentence. Its message is "Speech HTTP ", the
// status, ": " and the first 200 characters of the answer's body.
class SpeechError : public Error {
public:
    // `body` is the answer's text, invalid UTF-8 already replaced.
    SpeechError(int statusCode, QString body);

    int statusCode() const { return m_statusCode; }
    const QString& body() const { return m_body; }

private:
    int m_statusCode;
    QString m_body;
};

} // namespace velkin
