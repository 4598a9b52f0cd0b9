#pragma once

#include "Connectors/ConnectorSignIn.h"
#include "Connectors/ConnectorStore.h"
#include "Connectors/MCPConnecting.h"
#include "Core/Contracts/LocalToolkitSource.h"
#include "Core/Integrations/AppDirectory.h"
#include "Core/Support/SharedTask.h"

#include <QObject>
#include <QUrl>
#include <QUuid>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace velkin {

// The running side of the user's custom connectors and of the Obsidian
// vault: each connector's status, tools, live connection, running check,
// announced sign-in metadata and revision. It checks connectors (listing
// their tools), signs remote ones in through the browser, adds, saves and
// removes them through the store, runs vault tools off the main thread, and
// is the system's one LocalToolkitSource. After every change it tells the
// app directory the toolkits' names and calls onChange. Late results of
// checks (whose connection was replaced), sign-ins (whose connector changed)
// and vault checks (whose path changed) change nothing. Action names that
// two connectors would share go to the connector added first; the other's
// are numbered. A connector holds the names of the tools its server listed
// last (remembered across restarts by the store) while its check runs or
// fails, so that who holds a name never depends on which checks have ended:
// a call of such a name finds that connector not ready, never another's
// tool. No operation fails.
// Main thread only.
class CustomConnectorHub final : public QObject, public LocalToolkitSource {
    Q_OBJECT
public:
    struct Dependencies {
        ConnectorStore& store;
        // A new connection for a connector; it connects on first use.
        std::function<std::shared_ptr<MCPConnecting>(const CustomConnector&)> makeConnection;
        // The whole browser sign-in of a remote connector, from the metadata
        // address its server named and the client registered before.
        std::function<QCoro::Task<ConnectorSignIn::Result>(CustomConnector, std::optional<QUrl>, std::optional<OAuthClient>)> signIn;
        AppDirectory& directory;
    };

    static constexpr QStringView refusedAccess = u"The server refused access.";
    static constexpr QStringView noClientID = u"This server needs a client ID Velkin doesn't have.";
    static constexpr QStringView notStreamable = u"This server doesn't speak streamable HTTP.";
    static constexpr QStringView noAnswer = u"The server didn't answer.";
    static constexpr QStringView signInFailed = u"Sign-in didn't finish.";
    static constexpr QStringView commandStopped = u"The command stopped.";
    static QString keyRefused(const QString& name);

    explicit CustomConnectorHub(Dependencies dependencies, QObject* parent = nullptr);

    // Called after every change of the connectors, toolkits or vault path.
    void setOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

    const QList<CustomConnector>& connectors() const { return m_dependencies.store.connectors(); }
    const std::optional<QString>& obsidianPath() const { return m_dependencies.store.obsidianPath(); }

    // The connectors in store order, then the vault while one is set.
    QList<LocalToolkitEntry> toolkits() const override;
    // Checking until a check has ended.
    LocalToolStatus status(const QUuid& id) const;
    std::optional<QString> failureReason(const QUuid& id) const;
    qsizetype toolCount(const QString& slug) const;

    QCoro::Task<void> add(CustomConnectorDraft draft);
    QCoro::Task<void> save(QUuid id, CustomConnectorDraft draft);
    QCoro::Task<void> remove(QUuid id);
    // Runs the connector's one check, or waits for the one running.
    QCoro::Task<void> check(QUuid id, bool autoSignIn);
    // Every connector and the vault at once; ends when all have.
    QCoro::Task<void> checkAll();
    QCoro::Task<void> signIn(QUuid id);
    // Closes every connection and forgets every running check, at the end
    // of a signed-in session.
    QCoro::Task<void> stopAll();
    QCoro::Task<void> setObsidianVault(std::optional<QString> path);
    QCoro::Task<void> checkObsidian();

    // A connector's status does not gate a call.
    QCoro::Task<LocalCallOutcome> call(QString slug, LocalTool tool, JSONValue::Object arguments) override;

    // The words a failed check shows.
    static QString reason(const std::exception_ptr& error);
    // The server refused (HTTP 401 or 403).
    static bool isRefusal(const std::exception_ptr& error);

private:
    struct Check {
        SharedTask<void> task;
        quint64 serial = 0;
    };

    void publish();
    void publishNames();
    // Names every connector's tools again, the connectors in the order they
    // were added, each with the tools its server listed in this run or else
    // last: the one added first keeps a plain action name that two share,
    // whichever check ends first or fails.
    void nameTools();
    QCoro::Task<void> runCheck(QUuid id, bool autoSignIn);
    std::optional<CustomConnector> connector(const QUuid& id) const;
    std::shared_ptr<MCPConnecting> connection(const CustomConnector& connector);
    // Closes and forgets the connector's live connection, if any.
    QCoro::Task<void> closeConnection(QUuid id);
    // Before a save or a removal: whatever is under way for the connector
    // (a check, a sign-in) will find it changed, and its connection goes.
    QCoro::Task<void> letGo(QUuid id);
    void setStatus(const QUuid& id, LocalToolStatus status);
    QCoro::Task<LocalCallOutcome> callVault(QString tool, JSONValue::Object arguments);

    Dependencies m_dependencies;
    std::map<QUuid, LocalToolStatus> m_statuses;
    // The tool descriptions each connector's server listed, with a name.
    std::map<QUuid, std::vector<JSONValue>> m_listed;
    // The tools made of them (or of the names the store remembers), with
    // their action names.
    std::map<QUuid, QList<LocalTool>> m_tools;
    std::map<QUuid, std::shared_ptr<MCPConnecting>> m_connections;
    std::map<QUuid, Check> m_checks;
    quint64 m_nextCheck = 0;
    std::map<QUuid, QUrl> m_resourceMetadata;
    std::map<QUuid, quint64> m_revisions;
    std::optional<LocalToolStatus> m_vaultStatus;
    std::function<void()> m_onChange = [] { };
};

} // namespace velkin
