/*
 * Logs each request before it answers or throws, so a test sees failed calls too. The unnamed list
 * parameters play no part in the answers.
 */
#include "TestSupport/FakeAgentServer.h"

namespace velkin {

QCoro::Task<AgentAdmission> FakeAgentServer::admit(QString taskID, AgentTaskPurpose purpose)
{
    Admission admission { std::move(taskID), purpose };
    admissions.append(std::move(admission));
    if (failure)
        std::rethrow_exception(failure);
    AgentAdmission admitted { model };
    co_return admitted;
}

QCoro::Task<WozzleIdentity> FakeAgentServer::identity(QString request, QStringList)
{
    identityRequests.append(request);
    if (failure)
        std::rethrow_exception(failure);
    WozzleIdentity identity = made;
    // With no name in `made`, a request of "Fox" gives an identity named "Fox"; filling in the
    // copy leaves `made` unnamed for the next request.
    if (identity.name.isEmpty())
        identity.name = request;
    co_return identity;
}

QCoro::Task<QList<WozzleIdentity>> FakeAgentServer::starters(QStringList notes, QStringList)
{
    starterNotes.append(notes);
    if (failure)
        std::rethrow_exception(failure);
    // A copy: co_return moves from a member it is given.
    co_return QList<WozzleIdentity>(starterIdentities);
}

} // namespace velkin
