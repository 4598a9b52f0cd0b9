#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Support/Calendar.h"
#include "SharedUI/MascotEnums.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace velkin {

// One chat as its row in the sidebar's list draws it, and as any other view
// that pictures a chat (a header, the quick peek) reads it: every text
// already written, the face and the flags the row's look depends on. A small
// record, so that no view holds a chat with all its messages.
struct ChatRow {
    Q_GADGET
    QML_VALUE_TYPE(chatRow)
    Q_PROPERTY(QString chatID MEMBER chatID)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString preview MEMBER preview)
    Q_PROPERTY(QString time MEMBER time)
    Q_PROPERTY(QDateTime createdAt MEMBER createdAt)
    Q_PROPERTY(bool hasUnread MEMBER hasUnread)
    Q_PROPERTY(bool isPinned MEMBER isPinned)
    Q_PROPERTY(bool isArchived MEMBER isArchived)
    Q_PROPERTY(bool isWozzle MEMBER isWozzle)
    Q_PROPERTY(velkin::MascotEnums::Mood mood MEMBER mood)
    Q_PROPERTY(int hair MEMBER hair)
    Q_PROPERTY(velkin::MascotEnums::HairStyle hairStyle MEMBER hairStyle)
    Q_PROPERTY(int background MEMBER background)
    Q_PROPERTY(velkin::MascotEnums::Character character MEMBER character)

public:
    // The chat's id as text, without braces.
    QString chatID;
    QString title;
    // One line of the latest news: the last message, or an agent's state.
    QString preview;
    // The last activity of a plain chat, the last finished run of an
    // agent's; empty for an agent without one and for an archived chat,
    // whose row offers "Unarchive" instead.
    QString time;
    // Rows arrive with a short motion counted from here.
    QDateTime createdAt;
    bool hasUnread = false;
    bool isPinned = false;
    bool isArchived = false;
    // An agent's chat shows the agent's face; any other the user's mascot.
    bool isWozzle = false;
    MascotEnums::Mood mood = MascotEnums::Mood::Idle;
    int hair = 0;
    MascotEnums::HairStyle hairStyle = MascotEnums::HairStyle::Bob;
    int background = 0;
    MascotEnums::Character character = MascotEnums::Character::PuffPal;

    bool operator==(const ChatRow&) const = default;

    // The row of `chat` at `now`, whose agent face shows `mood`.
    static ChatRow make(const Chat& chat, WozzleMood mood, const QDateTime& now, const Calendar& calendar);
};

} // namespace velkin
