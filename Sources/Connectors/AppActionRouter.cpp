#include "Connectors/AppActionRouter.h"

#include "Core/Integrations/AppApprovalDetails.h"
#include "Core/Integrations/LocalToolkits.h"
#include "Core/Integrations/ObsidianTools.h"
#include "Core/Support/Overloaded.h"

namespace velkin {

namespace {

AppActionSearch actions(QList<AppActionInfo> found)
{
    return { AppActionSearch::Actions { std::move(found) } };
}

AppActionOutcome failedResult(QString text)
{
    return { AppActionOutcome::Result { false, std::move(text) } };
}

} // namespace

QString AppActionRouter::noAction(const QString& action)
{
    return QStringLiteral("No action named ") + action + QStringLiteral(". Find one with find_app_actions.");
}

QString AppActionRouter::noAnswer(const QString& toolkit)
{
    return toolkit + QStringLiteral(" didn't answer.");
}

QCoro::Task<AppActionSearch> AppActionRouter::findActions(QString query, std::optional<QString> app)
{
    const QList<LocalToolkitEntry> toolkits = m_dependencies.local.toolkits();
    AppActionServer& server = m_dependencies.server;
    if (app) {
        const auto toolkit = LocalToolkits::named(*app, toolkits, m_dependencies.names.serverApps());
        if (!toolkit) {
            auto searching = server.findActions(query, app);
            co_return co_await searching;
        }
        const LocalToolStatus& status = toolkit->status;
        if (status.is<LocalToolStatus::Ready>())
            co_return actions(LocalToolkits::offered(*toolkit, query));
        if (status.is<LocalToolStatus::SigningIn>() || status.is<LocalToolStatus::SignIn>())
            co_return AppActionSearch { AppActionSearch::Reconnect { toolkit->slug } };
        co_return AppActionSearch { AppActionSearch::NotConnected { toolkit->slug } };
    }
    if (toolkits.isEmpty()) {
        auto searching = server.findActions(query, std::nullopt);
        co_return co_await searching;
    }
    if (!m_dependencies.composioReady())
        co_return actions(LocalToolkits::hits(toolkits, query));

    std::optional<AppActionSearch> answer;
    std::exception_ptr failure;
    try {
        auto searching = server.findActions(query, std::nullopt);
        answer = co_await searching;
    } catch (...) {
        failure = std::current_exception();
    }
    QList<AppActionInfo> local = LocalToolkits::hits(toolkits, query);
    if (failure) {
        if (local.isEmpty())
            std::rethrow_exception(failure);
        co_return actions(std::move(local));
    }
    if (const auto* found = std::get_if<AppActionSearch::Actions>(&answer->value))
        co_return actions(found->actions + local);
    co_return actions(std::move(local));
}

QCoro::Task<AppActionOutcome> AppActionRouter::runAction(QString action, JSONValue::Object arguments, bool approved,
    std::optional<QString> account)
{
    const QString key = action.toUpper();
    const QList<LocalToolkitEntry> toolkits = m_dependencies.local.toolkits();
    const auto toolkit = LocalToolkits::owner(key, toolkits);
    if (!toolkit) {
        if (LocalToolkits::isLocalAction(key))
            co_return failedResult(noAction(action));
        auto running = m_dependencies.server.runAction(action, std::move(arguments), approved, std::move(account));
        co_return co_await running;
    }
    const LocalToolStatus& status = toolkit->status;
    if (status.is<LocalToolStatus::SigningIn>() || status.is<LocalToolStatus::SignIn>())
        co_return AppActionOutcome { AppActionOutcome::Reconnect { toolkit->slug } };
    if (!status.is<LocalToolStatus::Ready>())
        co_return AppActionOutcome { AppActionOutcome::NotConnected { toolkit->slug } };

    const auto tool = std::find_if(toolkit->tools.cbegin(), toolkit->tools.cend(),
        [&key](const LocalTool& listed) { return listed.action == key; });
    if (tool == toolkit->tools.cend())
        co_return failedResult(noAction(action));
    if (!tool->readOnly && !approved) {
        const bool isVault = toolkit->slug == ObsidianTools::slug;
        co_return AppActionOutcome { AppActionOutcome::NeedsApproval { AppActionApproval {
            toolkit->slug, tool->title,
            isVault ? ObsidianTools::approvalDetails(arguments) : AppApprovalDetails::details(arguments) } } };
    }
    auto calling = m_dependencies.local.call(toolkit->slug, *tool, std::move(arguments));
    const LocalCallOutcome outcome = co_await calling;
    const QString name = toolkit->name;
    const QString slug = toolkit->slug;
    co_return std::visit(Overloaded {
                             [](const LocalCallOutcome::Result& result) {
                                 return AppActionOutcome { AppActionOutcome::Result { result.ok, result.text } };
                             },
                             [&slug](const LocalCallOutcome::SignIn&) {
                                 return AppActionOutcome { AppActionOutcome::Reconnect { slug } };
                             },
                             [&name](const LocalCallOutcome::Unreachable&) { return failedResult(noAnswer(name)); },
                         },
        outcome.value);
}

} // namespace velkin
