#pragma once

#include "Connectors/ConnectorStore.h"
#include "Connectors/CustomConnectorHub.h"
#include "Connectors/LiveConnection.h"
#include "Connectors/LoopbackListener.h"
#include "Connectors/StdioTransport.h"
#include "Core/Support/SystemSleeper.h"
#include "FollowingBrowser.h"
#include "HTTP/NetworkLoader.h"

namespace velkin {

// The connector hub as the application puts it together: the store over
// the given secrets, live connections over real transports (commands
// through the login shell), and the browser sign-in, whose browser follows
// the redirects itself. `sleeper` and `clock` time the connections; the
// sign-in waits for its redirect in real time. Make it after the
// application object.
class LiveConnectorHub {
public:
    LiveConnectorHub(const QString& file, ConnectorSecrets& secrets, Sleeper& sleeper, const Clock& clock)
        : store(file, secrets)
        , hub({
              .store = store,
              .makeConnection = [this, &sleeper, &clock](const CustomConnector& connector) -> std::shared_ptr<MCPConnecting> {
                  const LiveConnection::Access access {
                      .secrets = [this, id = connector.id] { return store.secrets(id); },
                      .saveOAuth = [this, id = connector.id](std::optional<OAuthState> state) { return store.saveOAuth(state, id); },
                  };
                  return LiveConnection::live(connector, access, { loader, sleeper, clock, StdioTransport::loginShell() });
              },
              .signIn = [this, &clock](CustomConnector connector, std::optional<QUrl> metadata, std::optional<OAuthClient> existing) {
                  const ConnectorSignIn signIn({
                      .oauth = MCPOAuth(loader),
                      .makeListener = [this] { return std::make_unique<LoopbackListener>(LoopbackListener::Dependencies { realTime }); },
                      .browser = browser,
                      .clock = clock,
                  });
                  return signIn.run(std::get<CustomConnector::Url>(connector.kind).url, connector.name, metadata, existing);
              },
              .directory = directory,
          })
    {
    }

    ConnectorStore store;
    NetworkLoader loader;
    SystemSleeper realTime;
    FollowingBrowser browser;
    AppDirectory directory;
    CustomConnectorHub hub;
};

} // namespace velkin
