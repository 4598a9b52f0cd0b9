#include "Agents/FakeRoutineRunner.h"

#include "Core/Routines/RoutineCopy.h"

namespace velkin {

std::optional<QString> FakeRoutineRunner::runRoutine(const QUuid& chatID, const QUuid& routineID,
    const QString& title, const QString& prompt)
{
    const Chat* chat = m_chats.chat(chatID);
    if (refuses || !chat || !chat->wozzle)
        return std::nullopt;
    const QString taskID = QStringLiteral("task-%1").arg(runs.size() + 1);
    m_chats.appendLine(RoutineCopy::run(title), chatID);
    ConversationMessage reply;
    reply.role = ConversationMessage::Role::Assistant;
    reply.work = WozzleWork { .state = WozzleWork::State::Waiting, .taskID = taskID, .routineID = routineID };
    const QUuid messageID = m_chats.addMessage(chatID, reply);
    runs.append({ chatID, routineID, title, prompt, taskID, messageID });
    if (endsAtOnce)
        end(taskID, *endsAtOnce);
    return taskID;
}

void FakeRoutineRunner::end(const QString& taskID, RoutineRunEnd end)
{
    for (const Run& run : runs) {
        if (run.taskID != taskID)
            continue;
        for (ConversationMessage& message : m_chats.edit(run.chatID).messages) {
            if (message.id == run.messageID)
                message.work->state = end == RoutineRunEnd::Done ? WozzleWork::State::Done
                    : end == RoutineRunEnd::Stopped              ? WozzleWork::State::Stopped
                                                                 : WozzleWork::State::Failed;
        }
    }
    if (m_onRoutineEnded)
        m_onRoutineEnded(taskID, end);
}

} // namespace velkin
