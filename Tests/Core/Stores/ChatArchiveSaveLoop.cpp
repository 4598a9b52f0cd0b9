// A child for the archive's crash test: saves a sizeable chat list over and
// over until it is killed, announcing the first finished save on stdout.

#include "Core/Stores/FileChatArchive.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdio>

int main(int argc, char** argv)
{
    using namespace velkin;
    if (argc != 2)
        return 2;
    const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), QTimeZone::utc());
    QList<Chat> chats;
    for (int index = 0; index < 200; ++index) {
        Chat chat { .id = QUuid::createUuid(), .createdAt = start };
        for (int line = 0; line < 50; ++line) {
            ConversationMessage message;
            message.id = QUuid::createUuid();
            message.role = line % 2 ? ConversationMessage::Role::Assistant : ConversationMessage::Role::User;
            message.text = QStringLiteral("Line %1 of chat %2, long enough to make every save take a while.").arg(line).arg(index);
            message.timestamp = start.addSecs(line);
            chat.messages.append(message);
        }
        chats.append(chat);
    }
    FileChatArchive archive(QString::fromLocal8Bit(argv[1]));
    for (bool first = true;; first = false) {
        // Alternate the contents so that every save replaces different bytes.
        chats.first().hasUnread = !chats.first().hasUnread;
        archive.save(chats);
        if (first) {
            std::puts("saved");
            std::fflush(stdout);
        }
    }
}
