#include "Connectors/ConnectorStore.h"

#include "Core/Integrations/LocalToolNaming.h"
#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"
#include "Core/Support/DataFile.h"
#include "Core/Support/Log.h"
#include "Core/Support/Text.h"
#include "Core/Support/UuidText.h"

#include <QPointer>
#include <QSet>

#include <algorithm>

namespace velkin {

namespace {

// A record whose address no server may be reached at can only come from a
// hand-edited file: it is damaged like one that does not decode.
CustomConnector readConnector(const JSONValue& json)
{
    CustomConnector connector = CustomConnector::fromJson(json);
    if (const auto* url = std::get_if<CustomConnector::Url>(&connector.kind); url && !CustomConnectorDraft::isServerAddress(url->url))
        throw JSONError(QStringLiteral("A connector's address must be https, or http on this machine."));
    return connector;
}

// The tool names of the connectors in `connectors`, read leniently: they
// are only remembered, and an entry that does not read is left out.
std::map<QUuid, QStringList> toolNamesFrom(const JSONValue& json, const QList<CustomConnector>& connectors)
{
    std::map<QUuid, QStringList> names;
    const JSONValue::Object* entries = json.object();
    if (!entries)
        return names;
    for (const auto& [key, value] : *entries) {
        const std::optional<QUuid> id = UuidText::parse(key);
        const JSONValue::Array* listed = value.array();
        if (!id || !listed || std::none_of(connectors.begin(), connectors.end(), [&id](const CustomConnector& connector) {
                return connector.id == *id;
            }))
            continue;
        QStringList tools;
        for (const JSONValue& name : *listed) {
            if (const std::optional<QString> text = name.string())
                tools.append(*text);
        }
        names.emplace(*id, std::move(tools));
    }
    return names;
}

} // namespace

ConnectorStore::ConnectorStore(QString filePath, ConnectorSecrets& secrets, QObject* parent)
    : QObject(parent)
    , m_filePath(std::move(filePath))
    , m_secrets(secrets)
    , m_saves({ SavedData::Connectors, [this] { save(); } })
{
    load();
}

void ConnectorStore::load()
{
    const DataFile::Contents contents = DataFile::read(m_filePath);
    if (std::holds_alternative<DataFile::Missing>(contents))
        return;
    bool damaged = !std::holds_alternative<QByteArray>(contents);
    if (const auto* bytes = std::get_if<QByteArray>(&contents)) {
        try {
            const JSONValue document = JSONText::read(*bytes);
            const JSONCodec::Fields fields(document, QStringLiteral("connector file"));
            const JSONValue::Array* records = fields.required(u"connectors").array();
            if (!records)
                fields.fail(u"connectors", "must be an array");
            for (const JSONValue& record : *records) {
                try {
                    m_connectors.append(readConnector(record));
                } catch (const JSONError&) {
                    damaged = true;
                }
            }
            if (const JSONValue* toolNames = fields.optional(u"toolNames"))
                m_toolNames = toolNamesFrom(*toolNames, m_connectors);
            if (const JSONValue* obsidian = fields.optional(u"obsidian")) {
                try {
                    m_obsidianPath = JSONCodec::Fields(*obsidian, QStringLiteral("Obsidian setting")).string(u"path");
                } catch (const JSONError&) {
                    damaged = true;
                }
            }
        } catch (const JSONError&) {
            damaged = true;
        }
    }
    if (!damaged)
        return;
    if (!DataFile::setAside(m_filePath)) {
        qCWarning(Log::agents()).noquote()
            << QStringLiteral("The connectors file cannot be read whole nor set aside; connectors will not be saved over it.");
        m_keepsDamagedFile = true;
        return;
    }
    qCWarning(Log::agents()).noquote()
        << QStringLiteral("The connectors file held something unreadable and is set aside; %1 connectors were kept.")
               .arg(m_connectors.size());
    // The file is gone now: what was read must not live in memory only.
    save();
}

void ConnectorStore::save()
{
    if (m_keepsDamagedFile)
        return;
    m_saves.settle(DataFile::write(m_filePath, encode(m_connectors, m_obsidianPath, m_toolNames)));
}

QByteArray ConnectorStore::encode(const QList<CustomConnector>& connectors, const std::optional<QString>& obsidianPath,
                                  const std::map<QUuid, QStringList>& toolNames)
{
    JSONValue::Object document {
        { QStringLiteral("connectors"), JSONCodec::list(connectors, [](const CustomConnector& connector) { return connector.toJson(); }) },
    };
    if (obsidianPath)
        document.emplace(QStringLiteral("obsidian"), JSONValue::object({ { QStringLiteral("path"), *obsidianPath } }));
    if (!toolNames.empty()) {
        JSONValue::Object listed;
        for (const auto& [id, names] : toolNames)
            listed.emplace(UuidText::format(id), JSONCodec::strings(names));
        document.emplace(QStringLiteral("toolNames"), std::move(listed));
    }
    return JSONText::write(document, { .pretty = true });
}

qsizetype ConnectorStore::indexOf(const QUuid& id) const
{
    for (qsizetype index = 0; index < m_connectors.size(); ++index) {
        if (m_connectors[index].id == id)
            return index;
    }
    return -1;
}

std::optional<CustomConnector::Kind> ConnectorStore::kind(const CustomConnectorDraft& draft)
{
    if (!draft.isCommand) {
        const auto url = draft.parsedURL();
        if (!url)
            return std::nullopt;
        return CustomConnector::Url { *url };
    }
    const QString line = Text::trimmedWhitespaceAndNewlines(draft.command);
    const auto environment = draft.environmentLines();
    const auto* lines = std::get_if<CustomConnectorDraft::Environment::Lines>(&environment.value);
    if (line.isEmpty() || !lines)
        return std::nullopt;
    QStringList names;
    for (const auto& entry : lines->lines)
        names.append(entry.name);
    return CustomConnector::Command { line, names };
}

ConnectorSecretValues ConnectorStore::merged(const CustomConnectorDraft& draft, const ConnectorSecretValues& old,
                                             bool sameServer)
{
    ConnectorSecretValues secrets;
    if (!draft.isCommand) {
        const QString key = Text::trimmedWhitespaceAndNewlines(draft.apiKey);
        if (!key.isEmpty())
            secrets.apiKey = key;
        else if (sameServer)
            secrets.apiKey = old.apiKey;
        if (sameServer && !secrets.apiKey)
            secrets.oauth = old.oauth;
        return secrets;
    }
    const auto environment = draft.environmentLines();
    const auto* lines = std::get_if<CustomConnectorDraft::Environment::Lines>(&environment.value);
    if (!lines)
        return {};
    for (const auto& line : lines->lines) {
        if (line.value)
            secrets.environment.insert(line.name, *line.value);
        else if (old.environment.contains(line.name))
            secrets.environment.insert(line.name, old.environment.value(line.name));
        else
            secrets.environment.remove(line.name);
    }
    return secrets;
}

QCoro::Task<std::optional<CustomConnector>> ConnectorStore::add(CustomConnectorDraft draft, QUuid id)
{
    const auto kind = ConnectorStore::kind(draft);
    if (!kind)
        co_return std::nullopt;
    const QString name = draft.trimmedName();
    QSet<QString> taken;
    for (const CustomConnector& connector : std::as_const(m_connectors))
        taken.insert(connector.slug);
    const ConnectorSecretValues secrets = merged(draft, {}, false);
    const CustomConnector record { id, name, LocalToolNaming::slug(name, taken), *kind, secrets.apiKey.has_value() };
    // The secrets count from here on; the file is written while the keyring
    // keeps them.
    auto writing = m_secrets.write(secrets, id);
    m_connectors.append(record);
    save();
    co_await writing;
    co_return record;
}

QCoro::Task<std::optional<CustomConnector>> ConnectorStore::update(QUuid id, CustomConnectorDraft draft)
{
    const auto kind = ConnectorStore::kind(draft);
    if (indexOf(id) < 0 || !kind)
        co_return std::nullopt;
    QPointer guard(this);
    auto reading = m_secrets.read(id);
    const ConnectorSecretValues old = co_await reading;
    // Removed while its secrets were read.
    const qsizetype index = guard ? indexOf(id) : -1;
    if (index < 0)
        co_return std::nullopt;
    const CustomConnector& stored = m_connectors[index];
    const auto* oldURL = std::get_if<CustomConnector::Url>(&stored.kind);
    const auto* newURL = std::get_if<CustomConnector::Url>(&*kind);
    const bool sameServer = oldURL && newURL && oldURL->url == newURL->url;
    const ConnectorSecretValues secrets = merged(draft, old, sameServer);
    const CustomConnector record { id, draft.trimmedName(), stored.slug, *kind, secrets.apiKey.has_value() };
    auto writing = m_secrets.write(secrets, id);
    m_connectors[index] = record;
    save();
    co_await writing;
    co_return record;
}

QCoro::Task<void> ConnectorStore::remove(QUuid id)
{
    m_connectors.removeIf([&id](const CustomConnector& connector) { return connector.id == id; });
    m_toolNames.erase(id);
    auto removing = m_secrets.remove(id);
    save();
    co_await removing;
}

void ConnectorStore::setObsidianPath(std::optional<QString> path)
{
    m_obsidianPath = std::move(path);
    save();
}

QStringList ConnectorStore::toolNames(const QUuid& id) const
{
    const auto found = m_toolNames.find(id);
    return found == m_toolNames.end() ? QStringList() : found->second;
}

void ConnectorStore::setToolNames(const QUuid& id, QStringList names)
{
    if (indexOf(id) < 0 || toolNames(id) == names)
        return;
    m_toolNames.insert_or_assign(id, std::move(names));
    save();
}

QCoro::Task<ConnectorSecretValues> ConnectorStore::secrets(QUuid id)
{
    auto reading = m_secrets.read(id);
    co_return co_await reading;
}

QCoro::Task<void> ConnectorStore::saveOAuth(std::optional<OAuthState> state, QUuid id)
{
    QPointer guard(this);
    auto reading = m_secrets.read(id);
    ConnectorSecretValues values = co_await reading;
    if (!guard)
        co_return;
    values.oauth = std::move(state);
    auto writing = m_secrets.write(std::move(values), id);
    co_await writing;
}

} // namespace velkin
