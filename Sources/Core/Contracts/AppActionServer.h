#pragma once

#include "Core/JSON/JSONValue.h"
#include "Core/Contracts/AppActionOutcome.h"
#include "Core/Contracts/AppActionSearch.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>

namespace velkin {

// The acting side of connected apps. Both operations throw AgentServerError:
// SignedOut when the server refused the sign-in, Unreachable for every other
// failure; all else the server can answer comes back as a value.
class AppActionServer {
public:
    virtual ~AppActionServer() = default;

    // Searches the actions, in one app when `app` is given.
    virtual QCoro::Task<AppActionSearch> findActions(QString query, std::optional<QString> app) = 0;

    // Runs an action by the name a search gave. `approved` says the user has
    // already said yes.
    virtual QCoro::Task<AppActionOutcome> runAction(QString action, JSONValue::Object arguments, bool approved,
        std::optional<QString> account) = 0;

    // Without naming an account.
    QCoro::Task<AppActionOutcome> runAction(QString action, JSONValue::Object arguments, bool approved)
    {
        return runAction(std::move(action), std::move(arguments), approved, std::nullopt);
    }
};

} // namespace velkin
