#pragma once

#include "Core/Contracts/ComputerSession.h"

#include <QHash>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace velkin {

// The open computer session tokens: one per agent run that may use the
// computer, handed to its tool server through the agent program's
// environment and carried by every call on the computer socket. A token
// that is unknown or closed means the run is over. Tokens live in memory
// only. Main thread only.
class ComputerSessions {
public:
    using MakeToken = std::function<QString()>;
    using OnClose = std::function<void(const ComputerSession&)>;

    explicit ComputerSessions(MakeToken makeToken = randomToken);

    // 32 bytes of the system's secure random generator as 64 lower-case
    // hexadecimal digits.
    static QString randomToken();

    // A new token naming the run; an entry under the same token is replaced.
    QString open(const QUuid& chatID, const QUuid& messageID);
    std::optional<ComputerSession> session(const QString& token) const;
    // Forgets the token, then tells `onClose` which run it named; nothing for
    // a token that is not open.
    void close(const QString& token);

    void setOnClose(OnClose onClose) { m_onClose = std::move(onClose); }

private:
    MakeToken m_makeToken;
    OnClose m_onClose = [](const ComputerSession&) { };
    QHash<QString, ComputerSession> m_sessions;
};

} // namespace velkin
