#pragma once

#include "Agents/RoutineScheduler.h"
#include "Core/Computer/ComputerCall.h"
#include "Core/Computer/ComputerReply.h"
#include "Core/Contracts/ComputerSession.h"
#include "Core/Contracts/RoutineChats.h"

#include <QString>

#include <functional>
#include <optional>

namespace velkin {

// Answers the agents' routine tool calls relayed over the computer socket:
// finds the calling run from its session token, reads the arguments with the
// routine tools' decoder, refuses changes made from inside a scheduled run,
// and acts through the scheduler, always on the caller's own agent chat.
// Synchronous, main thread only; every refusal is an error reply.
class RoutineCallHandler {
public:
    struct Dependencies {
        // The open run a session token belongs to; nothing once it has ended.
        std::function<std::optional<ComputerSession>(const QString& token)> session;
        RoutineChats& chats;
        RoutineScheduler& scheduler;
    };

    explicit RoutineCallHandler(Dependencies dependencies) : m_dependencies(std::move(dependencies)) { }

    // Whether the call's tool name carries the routine tools' wire prefix.
    static bool handles(const ComputerCall& call);

    ComputerReply handle(const ComputerCall& call);

private:
    Dependencies m_dependencies;
};

} // namespace velkin
