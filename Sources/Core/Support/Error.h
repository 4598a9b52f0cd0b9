#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

namespace velkin {

// Base of every error the system throws. The message is written for the
// person or the model that will read it, so catch sites can show it as is.
class Error : public std::exception {
public:
    explicit Error(QString message);

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// What a caught exception says, for a log line: an Error's message, another
// standard exception's what(), or that its type is unknown.
QString describeException(const std::exception_ptr& error);

} // namespace velkin
