#pragma once

#include "Agents/AppActionGate.h"
#include "Agents/ComputerSessions.h"
#include "Core/Computer/ComputerCall.h"
#include "Core/Computer/ComputerReply.h"
#include "Core/Contracts/AppActionServer.h"
#include "Core/Integrations/AppNames.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <exception>
#include <variant>

namespace velkin {

// Serves the agents' two connected-app tools ("apps." on the computer
// socket): checks that the calling run is alive, reads the call, searches or
// runs through the app-action server, stops for the user's yes through the
// gate, and answers in one short text for the agent. Keeps nothing between
// calls. Main thread only.
class AppCallHandler final : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        const ComputerSessions& sessions;
        AppActionGate& gate;
        AppActionServer& server;
        const AppNames& names;
    };

    explicit AppCallHandler(Dependencies dependencies, QObject* parent = nullptr)
        : QObject(parent)
        , m_dependencies(std::move(dependencies))
    {
    }

    // Never throws: every failure is an error reply.
    QCoro::Task<ComputerReply> handle(ComputerCall call);

private:
    QCoro::Task<ComputerReply> find(QString query, std::optional<QString> app);
    QCoro::Task<ComputerReply> run(QString token, ComputerSession session, QString action,
        JSONValue::Object arguments, std::optional<QString> account);
    // The server's outcome, or why it failed.
    using Attempt = std::variant<AppActionOutcome, std::exception_ptr>;
    QCoro::Task<Attempt> attempt(QString action, JSONValue::Object arguments, bool approved,
        std::optional<QString> account);
    ComputerReply reply(const AppActionOutcome& outcome) const;

    Dependencies m_dependencies;
};

} // namespace velkin
