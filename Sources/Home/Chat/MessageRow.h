#pragma once

#include "Core/Chats/ChatBubbles.h"
#include "Core/Support/Calendar.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace velkin {

// One row of a chat page as a view draws it: a message bubble, a system
// line or an agent's run record, with the divider, the grouping and the
// spacing already decided.
struct MessageRow {
    Q_GADGET
    QML_VALUE_TYPE(messageRow)
    Q_PROPERTY(QString messageID MEMBER messageID)
    Q_PROPERTY(bool isUser MEMBER isUser)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QDateTime timestamp MEMBER timestamp)
    Q_PROPERTY(bool dividerAbove MEMBER dividerAbove)
    Q_PROPERTY(QString dividerLabel MEMBER dividerLabel)
    Q_PROPERTY(bool isLastInGroup MEMBER isLastInGroup)
    Q_PROPERTY(int spacingAbove MEMBER spacingAbove)
    Q_PROPERTY(bool isNote MEMBER isNote)
    Q_PROPERTY(bool isSystemLine MEMBER isSystemLine)
    Q_PROPERTY(bool isRunRecord MEMBER isRunRecord)
    Q_PROPERTY(QDateTime thumbsUpAt MEMBER thumbsUpAt)

public:
    // The message's id as text, without braces.
    QString messageID;
    bool isUser = false;
    QString text;
    QDateTime timestamp;
    // A time divider is drawn above the row, with this label.
    bool dividerAbove = false;
    QString dividerLabel;
    // The bubble carries its tail.
    bool isLastInGroup = false;
    // Points of space above the row.
    int spacingAbove = 0;
    // A line the system wrote, or a reply still on its way.
    bool isNote = false;
    bool isSystemLine = false;
    // An assistant message that carries an agent's run.
    bool isRunRecord = false;
    // When an agent took up this user message; invalid otherwise, and
    // always for an agent's own message.
    QDateTime thumbsUpAt;

    bool operator==(const MessageRow&) const = default;

    QString key() const { return messageID; }

    // The row of a bubble item, its divider written for `now`.
    static MessageRow make(const ChatBubbleItem& item, const QDateTime& now, const Calendar& calendar);
};

} // namespace velkin
