#include "TestSupport/FakeAppActionServer.h"

namespace velkin {

QCoro::Task<AppActionSearch> FakeAppActionServer::findActions(QString query, std::optional<QString> app)
{
    Find find { std::move(query), std::move(app) };
    finds.append(std::move(find));
    if (failure)
        std::rethrow_exception(failure);
    // A copy: co_return moves from a member it is given.
    co_return AppActionSearch(search);
}

QCoro::Task<AppActionOutcome> FakeAppActionServer::runAction(
    QString action, JSONValue::Object arguments, bool approved, std::optional<QString> account)
{
    Run run { std::move(action), std::move(arguments), approved, std::move(account) };
    runs.append(std::move(run));
    if (failure)
        std::rethrow_exception(failure);
    // A copy: co_return moves from a member it is given.
    co_return AppActionOutcome(outcome);
}

} // namespace velkin
