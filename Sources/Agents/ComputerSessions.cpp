/*
 * Maps each open token to the chat and message of its run, from open() until close() removes the
 * entry and reports that run to the close callback.
 */
#include "Agents/ComputerSessions.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <array>

namespace velkin {

ComputerSessions::ComputerSessions(MakeToken makeToken)
    : m_makeToken(std::move(makeToken))
{
}

QString ComputerSessions::randomToken()
{
    std::array<quint32, 8> words;
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    const QByteArray bytes(reinterpret_cast<const char*>(words.data()), qsizetype(sizeof words));
    return QString::fromLatin1(bytes.toHex());
}

QString ComputerSessions::open(const QUuid& chatID, const QUuid& messageID)
{
    QString token = m_makeToken();
    m_sessions.insert(token, { chatID, messageID });
    return token;
}

std::optional<ComputerSession> ComputerSessions::session(const QString& token) const
{
    const auto found = m_sessions.constFind(token);
    if (found == m_sessions.constEnd())
        return std::nullopt;
    return *found;
}

void ComputerSessions::close(const QString& token)
{
    const auto found = m_sessions.find(token);
    if (found == m_sessions.end())
        return;
    // Copied out and erased before the callback runs, so the callback already finds the token
    // closed and may open or close sessions itself without upsetting an iterator still in use.
    const ComputerSession closed = *found;
    m_sessions.erase(found);
    m_onClose(closed);
}

} // namespace velkin
