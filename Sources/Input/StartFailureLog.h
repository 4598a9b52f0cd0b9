#pragma once

#include <QString>

namespace velkin {

// Logs why a monitor could not start, once for each new reason, so that a
// start retried every few seconds does not fill the log.
class StartFailureLog {
public:
    explicit StartFailureLog(QString what) : m_what(std::move(what)) { }

    void failed(const QString& reason);
    void started() { m_lastReason.clear(); }

private:
    QString m_what;
    QString m_lastReason;
};

} // namespace velkin
