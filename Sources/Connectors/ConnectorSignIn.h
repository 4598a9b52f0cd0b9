#pragma once

#include "Connectors/BrowserOpening.h"
#include "Connectors/LoopbackListening.h"
#include "Connectors/MCPOAuth.h"
#include "Connectors/OAuthError.h"
#include "Connectors/OAuthState.h"
#include "Core/Support/Clock.h"

#include <QString>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace velkin {

// One complete browser sign-in to a remote MCP connector: a fresh loopback
// listener, the kept client or a newly discovered and registered one, the
// browser sent to the authorization address with PKCE and a state value, the
// redirect checked, the code exchanged, and a short page shown in the tab.
// Stores nothing and never throws: it gives the new state or the error.
class ConnectorSignIn {
public:
    using Result = std::variant<OAuthState, OAuthError>;

    struct Dependencies {
        MCPOAuth oauth;
        // Makes the redirect listener of one run.
        std::function<std::unique_ptr<LoopbackListening>()> makeListener;
        BrowserOpening& browser;
        const Clock& clock;
    };

    explicit ConnectorSignIn(Dependencies dependencies) : m_dependencies(std::move(dependencies)) { }

    QCoro::Task<Result> run(QUrl serverURL, QString name, std::optional<QUrl> resourceMetadata,
                            std::optional<OAuthClient> existing) const;

    // The result page around one message, with "&", "<" and ">" escaped.
    static QString page(const QString& message);

    static QString signedInMessage(const QString& name);
    static const QString unfinishedMessage;

private:
    Dependencies m_dependencies;
};

} // namespace velkin
