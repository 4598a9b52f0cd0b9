#include "Agents/RoutineCallHandler.h"

#include "Core/Routines/RoutineCopy.h"
#include "Core/Routines/RoutineTools.h"

namespace velkin {

namespace {

QString refusalText(const RoutineChangeError& refusal)
{
    struct Text {
        QString operator()(const RoutineChangeError::TooManyForWozzle& tooMany) const
        {
            return RoutineCopy::tooManyForWozzle(tooMany.name);
        }
        QString operator()(const RoutineChangeError::NotFound&) const { return RoutineCopy::notFound.toString(); }
        QString operator()(const RoutineChangeError::SignedOut&) const { return RoutineCopy::signedOut.toString(); }
        QString operator()(const RoutineChangeError::TooMany&) const { return RoutineCopy::tooMany(); }
    };
    return std::visit(Text {}, refusal.reason);
}

ComputerReply answer(QString text)
{
    return { std::move(text), std::nullopt, false };
}

} // namespace

bool RoutineCallHandler::handles(const ComputerCall& call)
{
    return call.tool.startsWith(RoutineTools::wirePrefix);
}

ComputerReply RoutineCallHandler::handle(const ComputerCall& call)
{
    const auto session = m_dependencies.session(call.token);
    if (!session)
        return ComputerReply::stopped();

    const QString tool = call.tool.sliced(std::min(call.tool.size(), RoutineTools::wirePrefix.size()));
    const auto decoded = RoutineTools::decode(tool, call.arguments);
    if (const auto* refusal = std::get_if<ComputerToolError>(&decoded))
        return ComputerReply::error(refusal->message);
    const auto& decodedCall = std::get<RoutineTools::Call>(decoded);

    RoutineScheduler& scheduler = m_dependencies.scheduler;
    if (std::holds_alternative<RoutineTools::ListCall>(decodedCall))
        return answer(scheduler.list(session->chatID));

    // A scheduled run may look at its routines but not change them.
    const auto work = m_dependencies.chats.work(session->messageID, session->chatID);
    if (work && work->routineID)
        return ComputerReply::error(RoutineCopy::duringRun.toString());

    if (const auto* create = std::get_if<RoutineTools::CreateCall>(&decodedCall)) {
        const auto made = scheduler.create(session->chatID, create->title, create->task, create->schedule);
        if (const auto* refusal = std::get_if<RoutineChangeError>(&made))
            return ComputerReply::error(refusalText(*refusal));
        const Routine& routine = std::get<Routine>(made);
        return answer(RoutineCopy::made(
            routine.title, scheduler.describe(routine.schedule), scheduler.when(routine.nextRunAt)));
    }

    if (const auto* update = std::get_if<RoutineTools::UpdateCall>(&decodedCall)) {
        if (!scheduler.routine(update->id, session->chatID))
            return ComputerReply::error(RoutineCopy::notFound.toString());
        const auto changed
            = scheduler.update(update->id, update->title, update->task, update->schedule, update->paused);
        if (const auto* refusal = std::get_if<RoutineChangeError>(&changed))
            return ComputerReply::error(refusalText(*refusal));
        const Routine& routine = std::get<Routine>(changed);
        // The reply follows what was asked for, not what changed.
        if (update->title || update->task || update->schedule) {
            const auto next = routine.nextRunAt ? std::optional(scheduler.when(routine.nextRunAt)) : std::nullopt;
            return answer(RoutineCopy::changedReply(routine.title, scheduler.describe(routine.schedule), next));
        }
        if (update->paused == true)
            return answer(RoutineCopy::pausedReply(routine.title));
        return answer(RoutineCopy::resumedReply(routine.title, scheduler.when(routine.nextRunAt)));
    }

    const auto& remove = std::get<RoutineTools::DeleteCall>(decodedCall);
    const auto found = scheduler.routine(remove.id, session->chatID);
    if (!found)
        return ComputerReply::error(RoutineCopy::notFound.toString());
    scheduler.remove(remove.id);
    return answer(RoutineCopy::deletedReply(found->title));
}

} // namespace velkin
