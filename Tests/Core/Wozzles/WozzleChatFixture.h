#pragma once

#include "Core/Chats/Chat.h"
#include "Core/Chats/MessageFixture.h"

#include <QUuid>

// Agent chats and run messages for the rules that read them. Times count in
// seconds from `fixture::chatStart()`.
namespace velkin::fixture {

inline QDateTime at(qint64 secondsIn)
{
    return chatStart().addSecs(secondsIn);
}

inline WozzleProfile profile(QString name = QStringLiteral("Scout"), QString job = QStringLiteral("Finds things."))
{
    return {
        .name = std::move(name),
        .job = std::move(job),
        .intro = {},
        .suggestions = {},
        .look = WozzleLook(1, WozzleHairStyle::Bob, 2, WozzleCharacter::PuffPal),
        .folderPath = QStringLiteral("/home/ada/Velkin/projects/agents/scout"),
    };
}

inline Chat plainChat(QList<ConversationMessage> messages = {}, qint64 createdSecondsIn = 0)
{
    return Chat { .id = QUuid::createUuid(), .createdAt = at(createdSecondsIn), .messages = std::move(messages) };
}

inline Chat agentChat(QList<ConversationMessage> messages = {}, WozzleProfile agent = profile())
{
    Chat chat = plainChat(std::move(messages));
    chat.wozzle = std::move(agent);
    return chat;
}

inline WozzleWork work(WozzleWork::State state, qint64 startedSecondsIn = 0)
{
    WozzleWork run;
    run.state = state;
    run.taskID = QStringLiteral("TASK");
    run.startedAt = at(startedSecondsIn);
    if (!WozzleWork::isUnfinished(state))
        run.finishedAt = at(startedSecondsIn + 60);
    return run;
}

// An assistant message carrying a run.
inline ConversationMessage runMessage(WozzleWork run, QString text = {}, qint64 secondsIn = 0)
{
    ConversationMessage result = message(ConversationMessage::Role::Assistant, std::move(text), secondsIn);
    result.work = std::move(run);
    return result;
}

inline ConversationMessage runMessage(WozzleWork::State state, QString text = {}, qint64 secondsIn = 0)
{
    return runMessage(work(state, secondsIn), std::move(text), secondsIn);
}

inline ConversationMessage userMessage(QString text, qint64 secondsIn = 0)
{
    return message(ConversationMessage::Role::User, std::move(text), secondsIn);
}

inline ConversationMessage assistantMessage(QString text, qint64 secondsIn = 0)
{
    return message(ConversationMessage::Role::Assistant, std::move(text), secondsIn);
}

} // namespace velkin::fixture
