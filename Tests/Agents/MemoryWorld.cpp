#include "Agents/MemoryWorld.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace velkin {

MemoryWorld::MemoryWorld(QDateTime start)
    : clock(std::move(start))
{
    mirror = reopenedMirror();
    keeper = std::make_unique<MemoryKeeper>(MemoryKeeper::Dependencies {
        .store = chats,
        .mirror = *mirror,
        .isSignedIn = [this] { return isSignedIn; },
        .clock = clock,
        .sleeper = clock,
    });
}

MemoryWorld::~MemoryWorld()
{
    // The keeper's loops end before the mirror, the server and the clock go.
    keeper.reset();
}

QString MemoryWorld::profilePath() const
{
    return folder.filePath(QStringLiteral("Velkin/memory/PROFILE.md"));
}

QString MemoryWorld::volatilePath() const
{
    return folder.filePath(QStringLiteral("Velkin/memory/VOLATILE.md"));
}

QString MemoryWorld::statePath() const
{
    return folder.filePath(QStringLiteral("Velkin/memory-state.json"));
}

QByteArray MemoryWorld::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void MemoryWorld::write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

std::unique_ptr<MemoryMirror> MemoryWorld::reopenedMirror()
{
    return std::make_unique<MemoryMirror>(MemoryMirror::Dependencies { .server = server, .clock = clock },
        folder.filePath(QStringLiteral("Velkin/memory")), statePath());
}

void MemoryWorld::talk(const QUuid& chatID, int count, int secondsAgo)
{
    const QDateTime last = clock.now().addSecs(-secondsAgo);
    for (int i = count; i > 0; --i) {
        ConversationMessage question;
        question.role = ConversationMessage::Role::User;
        question.text = QStringLiteral("question %1").arg(i);
        question.timestamp = last.addMSecs(-2 * i + 1);
        chats.addMessage(chatID, question);
        ConversationMessage answer;
        answer.role = ConversationMessage::Role::Assistant;
        answer.text = QStringLiteral("answer %1").arg(i);
        answer.timestamp = last.addMSecs(-2 * i + 2);
        chats.addMessage(chatID, answer);
    }
}

} // namespace velkin
