#pragma once

#include "Core/Conversation/ConversationMessage.h"

#include <QDateTime>
#include <QTimeZone>
#include <QUuid>

namespace velkin::fixture {

// A fixed moment that chat fixtures count their seconds from.
inline QDateTime chatStart()
{
    return QDateTime(QDate(2025, 3, 7), QTime(9, 0), QTimeZone::utc());
}

inline ConversationMessage message(ConversationMessage::Role role, QString text, qint64 secondsIn = 0)
{
    ConversationMessage result;
    result.id = QUuid::createUuid();
    result.role = role;
    result.text = std::move(text);
    result.timestamp = chatStart().addSecs(secondsIn);
    return result;
}

} // namespace velkin::fixture
