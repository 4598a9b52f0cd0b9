#pragma once

#include "Core/Contracts/AppActionServer.h"
#include "Core/Contracts/LocalToolkitSource.h"
#include "Core/Integrations/AppNames.h"

#include <functional>

namespace velkin {

// The application's one AppActionServer: finds and runs app actions in the
// user's local toolkits (custom connectors and the Obsidian vault) or in the
// server's integrations, whichever the app or the action's name belongs to,
// merging both for a search without an app. A local tool that changes
// something needs the user's yes first: it comes back as needing approval
// until it is run again approved. Local paths never fail; server paths pass
// the server's answer and failure on, except that a search without an app
// always answers with a list while local toolkits exist. Each request works
// on the toolkits as they stood when it began. Main thread.
class AppActionRouter final : public AppActionServer {
public:
    struct Dependencies {
        AppActionServer& server;
        LocalToolkitSource& local;
        // Whether the server's integrations can be used right now.
        std::function<bool()> composioReady;
        // Whose server apps keep their names when a connector shares one.
        const AppNames& names;
    };

    explicit AppActionRouter(Dependencies dependencies) : m_dependencies(std::move(dependencies)) { }

    QCoro::Task<AppActionSearch> findActions(QString query, std::optional<QString> app) override;
    QCoro::Task<AppActionOutcome> runAction(QString action, JSONValue::Object arguments, bool approved,
        std::optional<QString> account) override;
    using AppActionServer::runAction;

    static QString noAction(const QString& action);
    static QString noAnswer(const QString& toolkit);

private:
    Dependencies m_dependencies;
};

} // namespace velkin
