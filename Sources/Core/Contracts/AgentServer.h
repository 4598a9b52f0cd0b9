#pragma once

#include "Core/Contracts/AgentAdmission.h"
#include "Core/Contracts/AgentTaskPurpose.h"
#include "Core/Wozzles/WozzleIdentity.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

namespace velkin {

// The server's side of agent tasks. Every operation throws AgentServerError.
class AgentServer {
public:
    virtual ~AgentServer() = default;

    // Admits a task before its run starts; the server names the model.
    virtual QCoro::Task<AgentAdmission> admit(QString taskID, AgentTaskPurpose purpose) = 0;

    // A new agent made for the request, given the names of the existing ones.
    virtual QCoro::Task<WozzleIdentity> identity(QString request, QStringList existing) = 0;

    // Starter agents for a new user from the interview's notes, in the
    // server's order, possibly none.
    virtual QCoro::Task<QList<WozzleIdentity>> starters(QStringList notes, QStringList existing) = 0;
};

} // namespace velkin
