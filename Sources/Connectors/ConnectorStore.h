#pragma once

#include "Connectors/ConnectorSecrets.h"
#include "Core/Integrations/CustomConnector.h"
#include "Core/Integrations/CustomConnectorDraft.h"
#include "Core/Support/SaveRetry.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <QCoro/QCoroTask>

#include <map>
#include <optional>

namespace velkin {

// The user's custom MCP connectors and the chosen Obsidian vault folder,
// kept in connectors.json in the data folder (pretty, keys sorted, written
// whole and atomically after every change) with every secret split off into
// a ConnectorSecrets, and beside them the names of the tools each
// connector's server listed last. Loads the file once, at construction.
//
// A record of the file that cannot be read (or names an address no server
// may be reached at) is left out and the file is set aside under a numbered
// name, so that neither that record nor the others are lost; a file that
// cannot be set aside is never saved over. A save that fails keeps the
// connectors in memory and is made again (`saves()`). Main thread only; the
// custom connector hub is its one user.
class ConnectorStore final : public QObject {
    Q_OBJECT
public:
    static constexpr QStringView fileName = u"connectors.json";

    ConnectorStore(QString filePath, ConnectorSecrets& secrets, QObject* parent = nullptr);

    const QList<CustomConnector>& connectors() const { return m_connectors; }
    const std::optional<QString>& obsidianPath() const { return m_obsidianPath; }
    // How saving goes: failures, and saving again while they last.
    const SaveRetry& saves() const { return m_saves; }

    // The connector saved under `id`, or nothing when the draft makes no
    // kind of connector (nothing changes then).
    QCoro::Task<std::optional<CustomConnector>> add(CustomConnectorDraft draft, QUuid id);
    // The connector updated from the draft, keeping its slug; nothing when
    // the id is not stored or the draft makes no kind of connector.
    QCoro::Task<std::optional<CustomConnector>> update(QUuid id, CustomConnectorDraft draft);
    // Drops the record and its secrets (also when no record had the id).
    QCoro::Task<void> remove(QUuid id);
    void setObsidianPath(std::optional<QString> path);

    // The names of the tools the connector's server listed last, in its
    // order; none before its first listing. Kept across restarts, so that
    // the action names made of them stay the connector's while its server
    // cannot be reached. Set only for a stored connector; the file is saved
    // when they changed.
    QStringList toolNames(const QUuid& id) const;
    void setToolNames(const QUuid& id, QStringList names);

    QCoro::Task<ConnectorSecretValues> secrets(QUuid id);
    // Replaces only the sign-in part of the connector's secrets; nothing
    // clears it.
    QCoro::Task<void> saveOAuth(std::optional<OAuthState> state, QUuid id);

    // The address of a URL draft, or the trimmed command line and the names
    // of the environment lines (in order) of a command draft.
    static std::optional<CustomConnector::Kind> kind(const CustomConnectorDraft& draft);
    // The secrets a draft leaves: a new key replaces the old one and drops
    // the sign-in; without a new key, the same server keeps the old key, or
    // else its sign-in. A command keeps the old value of each masked line.
    static ConnectorSecretValues merged(const CustomConnectorDraft& draft, const ConnectorSecretValues& old,
                                        bool sameServer);

    // The file's bytes for these contents. The tool names are a member of
    // their own, which an older reader of the file passes over.
    static QByteArray encode(const QList<CustomConnector>& connectors, const std::optional<QString>& obsidianPath,
                             const std::map<QUuid, QStringList>& toolNames = {});

private:
    void load();
    void save();
    qsizetype indexOf(const QUuid& id) const;

    const QString m_filePath;
    ConnectorSecrets& m_secrets;
    QList<CustomConnector> m_connectors;
    std::optional<QString> m_obsidianPath;
    std::map<QUuid, QStringList> m_toolNames;
    bool m_keepsDamagedFile = false;
    SaveRetry m_saves;
};

} // namespace velkin
