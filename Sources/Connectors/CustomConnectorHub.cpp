#include "Connectors/CustomConnectorHub.h"

#include "Connectors/MCPError.h"
#include "Connectors/OAuthError.h"
#include "Core/Integrations/LocalToolNaming.h"
#include "Core/Integrations/LocalToolResult.h"
#include "Core/Integrations/ObsidianTools.h"
#include "Core/Integrations/ObsidianVault.h"
#include "Core/Support/Log.h"
#include "Core/Support/Overloaded.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <deque>

#include <QCoro/QCoroFuture>

namespace velkin {

namespace {

std::optional<MCPError> mcpError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const MCPError& failure) {
        return failure;
    } catch (...) {
        return std::nullopt;
    }
}

LocalToolStatus checking()
{
    return { LocalToolStatus::Checking {} };
}

LocalToolStatus failed(QStringView reason)
{
    return { LocalToolStatus::Failed { reason.toString() } };
}

LocalCallOutcome result(bool ok, QString text)
{
    return { LocalCallOutcome::Result { ok, std::move(text) } };
}

// A listed tool's "name"; empty when it has none.
QString toolName(const JSONValue& tool)
{
    const JSONValue* name = tool.member(u"name");
    return name ? name->string().value_or(QString()) : QString();
}

} // namespace

QString CustomConnectorHub::keyRefused(const QString& name)
{
    return name + QStringLiteral(" refused its key; ask the user to update it in Settings.");
}

CustomConnectorHub::CustomConnectorHub(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
{
    nameTools();
    publishNames();
}

QList<LocalToolkitEntry> CustomConnectorHub::toolkits() const
{
    QList<LocalToolkitEntry> entries;
    for (const CustomConnector& connector : connectors()) {
        const auto tools = m_tools.find(connector.id);
        entries.append({ connector.slug, connector.name, status(connector.id),
            tools == m_tools.end() ? QList<LocalTool>() : tools->second });
    }
    if (obsidianPath())
        entries.append({ ObsidianTools::slug.toString(), ObsidianTools::name.toString(), m_vaultStatus.value_or(checking()),
            ObsidianTools::all() });
    return entries;
}

LocalToolStatus CustomConnectorHub::status(const QUuid& id) const
{
    const auto found = m_statuses.find(id);
    return found == m_statuses.end() ? checking() : found->second;
}

std::optional<QString> CustomConnectorHub::failureReason(const QUuid& id) const
{
    const LocalToolStatus current = status(id);
    if (const auto* failure = std::get_if<LocalToolStatus::Failed>(&current.value))
        return failure->reason;
    return std::nullopt;
}

qsizetype CustomConnectorHub::toolCount(const QString& slug) const
{
    for (const CustomConnector& connector : connectors()) {
        if (connector.slug != slug)
            continue;
        const auto tools = m_tools.find(connector.id);
        return tools == m_tools.end() ? 0 : tools->second.size();
    }
    return 0;
}

void CustomConnectorHub::publishNames()
{
    AppDirectory::Names names;
    for (const CustomConnector& connector : connectors())
        names.emplace(connector.slug, connector.name);
    if (obsidianPath())
        names.insert_or_assign(ObsidianTools::slug.toString(), ObsidianTools::name.toString());
    m_dependencies.directory.replace(std::move(names));
}

void CustomConnectorHub::publish()
{
    publishNames();
    m_onChange();
}

void CustomConnectorHub::nameTools()
{
    QList<LocalToolNaming::ToolNames> toolkits;
    // Each connector's tool descriptions: those its server listed in this
    // run, else a bare one for each tool it listed last.
    QList<const std::vector<JSONValue>*> listings;
    std::deque<std::vector<JSONValue>> remembered;
    for (const CustomConnector& connector : connectors()) {
        QStringList names;
        if (const auto listed = m_listed.find(connector.id); listed != m_listed.end()) {
            for (const JSONValue& tool : listed->second)
                names.append(toolName(tool));
            listings.append(&listed->second);
        } else {
            names = m_dependencies.store.toolNames(connector.id);
            std::vector<JSONValue>& bare = remembered.emplace_back();
            for (const QString& name : std::as_const(names))
                bare.push_back(JSONValue::object({ { QStringLiteral("name"), name } }));
            listings.append(&bare);
        }
        toolkits.append({ connector.slug, std::move(names) });
    }
    const QList<QStringList> actions = LocalToolNaming::actions(toolkits);
    std::map<QUuid, QList<LocalTool>> named;
    for (qsizetype index = 0; index < toolkits.size(); ++index) {
        const std::vector<JSONValue>& listing = *listings[index];
        QList<LocalTool> tools;
        tools.reserve(qsizetype(listing.size()));
        for (qsizetype position = 0; position < actions[index].size(); ++position) {
            if (auto tool = LocalTool::make(actions[index][position], listing[size_t(position)]))
                tools.append(std::move(*tool));
        }
        const QUuid& id = connectors()[index].id;
        const auto before = m_tools.find(id);
        if (before == m_tools.end() || before->second != tools) {
            const LocalToolkitEntry entry { toolkits[index].slug, {}, {}, tools };
            for (const LocalToolNaming::Renamed& renamed : LocalToolNaming::renamed(entry, { entry }))
                qCInfo(Log::agents()).noquote()
                    << QStringLiteral("Another tool has the action %1, so the tool \"%2\" of %3 is %4.")
                           .arg(renamed.plainAction, renamed.toolName, entry.slug, renamed.action);
        }
        named.insert_or_assign(id, std::move(tools));
    }
    m_tools = std::move(named);
}

void CustomConnectorHub::setStatus(const QUuid& id, LocalToolStatus status)
{
    m_statuses.insert_or_assign(id, std::move(status));
}

std::optional<CustomConnector> CustomConnectorHub::connector(const QUuid& id) const
{
    for (const CustomConnector& stored : connectors()) {
        if (stored.id == id)
            return stored;
    }
    return std::nullopt;
}

std::shared_ptr<MCPConnecting> CustomConnectorHub::connection(const CustomConnector& connector)
{
    auto& held = m_connections[connector.id];
    if (!held)
        held = m_dependencies.makeConnection(connector);
    return held;
}

QCoro::Task<void> CustomConnectorHub::closeConnection(QUuid id)
{
    const auto found = m_connections.find(id);
    if (found == m_connections.end())
        co_return;
    const std::shared_ptr<MCPConnecting> closing = std::move(found->second);
    m_connections.erase(found);
    co_await closing->close();
}

QCoro::Task<void> CustomConnectorHub::check(QUuid id, bool autoSignIn)
{
    if (const auto running = m_checks.find(id); running != m_checks.end()) {
        const SharedTask<void> task = running->second.task;
        co_await task;
        co_return;
    }
    const quint64 serial = ++m_nextCheck;
    const SharedTask<void> task = SharedTask<void>::start([this, id, autoSignIn] { return runCheck(id, autoSignIn); });
    // A check that ended at once has nothing left to share.
    if (!task.isFinished())
        m_checks.insert_or_assign(id, Check { task, serial });
    QPointer guard(this);
    co_await task;
    if (!guard)
        co_return;
    if (const auto entry = m_checks.find(id); entry != m_checks.end() && entry->second.serial == serial)
        m_checks.erase(entry);
}

QCoro::Task<void> CustomConnectorHub::runCheck(QUuid id, bool autoSignIn)
{
    const std::optional<CustomConnector> checked = connector(id);
    if (!checked || status(id).is<LocalToolStatus::SigningIn>())
        co_return;
    // A ready connector stays ready while it is checked again.
    if (!status(id).is<LocalToolStatus::Ready>()) {
        setStatus(id, checking());
        publish();
    }
    const std::shared_ptr<MCPConnecting> used = connection(*checked);
    QPointer guard(this);
    std::vector<JSONValue> listed;
    std::exception_ptr failure;
    try {
        auto listing = used->listTools();
        listed = co_await listing;
    } catch (...) {
        failure = std::current_exception();
    }
    // Replaced (saved, removed, stopped or signed in) meanwhile.
    if (!guard)
        co_return;
    if (const auto current = m_connections.find(id); current == m_connections.end() || current->second != used)
        co_return;

    if (!failure) {
        std::vector<JSONValue> named;
        QStringList names;
        for (JSONValue& tool : listed) {
            const QString name = toolName(tool);
            if (name.isEmpty())
                continue;
            names.append(name);
            named.push_back(std::move(tool));
        }
        m_listed.insert_or_assign(id, std::move(named));
        m_dependencies.store.setToolNames(id, std::move(names));
        nameTools();
        setStatus(id, { LocalToolStatus::Ready {} });
        publish();
        co_return;
    }

    m_listed.erase(id);
    nameTools();
    const std::optional<MCPError> error = mcpError(failure);
    if (checked->hasAPIKey && isRefusal(failure)) {
        setStatus(id, { LocalToolStatus::TokenRejected {} });
        publish();
        co_return;
    }
    if (const auto* unauthorized = error ? error->as<MCPError::Unauthorized>() : nullptr) {
        if (unauthorized->resourceMetadata)
            m_resourceMetadata.insert_or_assign(id, *unauthorized->resourceMetadata);
        setStatus(id, { LocalToolStatus::SignIn {} });
        publish();
        if (autoSignIn)
            co_await signIn(id);
        co_return;
    }
    qCInfo(Log::agents()).noquote() << QStringLiteral("A connector's check failed: %1").arg(checked->slug);
    setStatus(id, { LocalToolStatus::Failed { reason(failure) } });
    publish();
}

QCoro::Task<void> CustomConnectorHub::checkAll()
{
    QList<QUuid> ids;
    for (const CustomConnector& stored : connectors())
        ids.append(stored.id);
    std::vector<QCoro::Task<void>> checks;
    for (const QUuid& id : ids)
        checks.push_back(check(id, false));
    checks.push_back(checkObsidian());
    for (auto& running : checks)
        co_await running;
}

QCoro::Task<void> CustomConnectorHub::signIn(QUuid id)
{
    const std::optional<CustomConnector> signing = connector(id);
    if (!signing || std::holds_alternative<CustomConnector::Command>(signing->kind) || signing->hasAPIKey
        || status(id).is<LocalToolStatus::SigningIn>())
        co_return;
    const quint64 revision = m_revisions[id];
    setStatus(id, { LocalToolStatus::SigningIn {} });
    publish();

    QPointer guard(this);
    auto reading = m_dependencies.store.secrets(id);
    const ConnectorSecretValues secrets = co_await reading;
    if (!guard)
        co_return;
    const std::optional<OAuthClient> existing = secrets.oauth ? secrets.oauth->client : std::nullopt;
    const auto metadata = m_resourceMetadata.find(id);
    auto running = m_dependencies.signIn(*signing, metadata == m_resourceMetadata.end() ? std::nullopt : std::optional(metadata->second),
        existing);
    const ConnectorSignIn::Result outcome = co_await running;
    // Changed, removed or stopped while the browser was open.
    if (!guard || !connector(id) || m_revisions[id] != revision)
        co_return;

    if (const auto* error = std::get_if<OAuthError>(&outcome)) {
        if (error->is<OAuthError::Cancelled>() || error->is<OAuthError::TimedOut>() || error->is<OAuthError::StateMismatch>())
            setStatus(id, { LocalToolStatus::SignIn {} });
        else if (error->is<OAuthError::NoRegistration>())
            setStatus(id, failed(noClientID));
        else
            setStatus(id, failed(signInFailed));
        publish();
        co_return;
    }
    auto saving = m_dependencies.store.saveOAuth(std::get<OAuthState>(outcome), id);
    co_await saving;
    if (!guard)
        co_return;
    auto closing = closeConnection(id);
    co_await closing;
    if (!guard)
        co_return;
    setStatus(id, checking());
    publish();
    auto checkingAgain = runCheck(id, false);
    co_await checkingAgain;
}

QCoro::Task<void> CustomConnectorHub::add(CustomConnectorDraft draft)
{
    const QUuid id = QUuid::createUuid();
    QPointer guard(this);
    auto adding = m_dependencies.store.add(std::move(draft), id);
    const std::optional<CustomConnector> added = co_await adding;
    if (!guard || !added)
        co_return;
    setStatus(id, checking());
    publish();
    auto checking = check(id, true);
    co_await checking;
}

QCoro::Task<void> CustomConnectorHub::letGo(QUuid id)
{
    ++m_revisions[id];
    // Not cancelled: its result falls to the connection check when it ends.
    m_checks.erase(id);
    auto closing = closeConnection(id);
    co_await closing;
}

QCoro::Task<void> CustomConnectorHub::save(QUuid id, CustomConnectorDraft draft)
{
    QPointer guard(this);
    auto lettingGo = letGo(id);
    co_await lettingGo;
    if (!guard)
        co_return;
    auto updating = m_dependencies.store.update(id, std::move(draft));
    const std::optional<CustomConnector> updated = co_await updating;
    if (!guard || !updated)
        co_return;
    setStatus(id, checking());
    m_listed.erase(id);
    nameTools();
    m_resourceMetadata.erase(id);
    publish();
    auto checking = check(id, true);
    co_await checking;
}

QCoro::Task<void> CustomConnectorHub::remove(QUuid id)
{
    QPointer guard(this);
    auto lettingGo = letGo(id);
    co_await lettingGo;
    if (!guard)
        co_return;
    auto removing = m_dependencies.store.remove(id);
    co_await removing;
    if (!guard)
        co_return;
    m_statuses.erase(id);
    m_listed.erase(id);
    nameTools();
    m_resourceMetadata.erase(id);
    publish();
}

QCoro::Task<void> CustomConnectorHub::stopAll()
{
    m_checks.clear();
    for (const CustomConnector& stored : connectors())
        ++m_revisions[stored.id];
    QList<QUuid> open;
    for (const auto& [id, connection] : m_connections)
        open.append(id);
    QPointer guard(this);
    for (const QUuid& id : open) {
        auto closing = closeConnection(id);
        co_await closing;
        if (!guard)
            co_return;
    }
    for (const CustomConnector& stored : connectors())
        setStatus(stored.id, checking());
    m_vaultStatus.reset();
    publish();
}

QCoro::Task<void> CustomConnectorHub::setObsidianVault(std::optional<QString> path)
{
    m_dependencies.store.setObsidianPath(std::move(path));
    m_vaultStatus.reset();
    publish();
    auto checking = checkObsidian();
    co_await checking;
}

QCoro::Task<void> CustomConnectorHub::checkObsidian()
{
    const std::optional<QString> path = obsidianPath();
    if (!path)
        co_return;
    QPointer guard(this);
    QFuture<LocalToolStatus> looking = QtConcurrent::run([folder = *path] { return ObsidianVault(folder).status(); });
    const LocalToolStatus found = co_await looking;
    if (!guard || obsidianPath() != path)
        co_return;
    m_vaultStatus = found;
    publish();
}

QCoro::Task<LocalCallOutcome> CustomConnectorHub::callVault(QString tool, JSONValue::Object arguments)
{
    const std::optional<QString> path = obsidianPath();
    if (!path)
        co_return LocalCallOutcome { LocalCallOutcome::Unreachable {} };
    QFuture<LocalToolResult::Reply> running = QtConcurrent::run([folder = *path, tool, arguments] {
        return ObsidianVault(folder).run(tool, arguments);
    });
    const LocalToolResult::Reply reply = co_await running;
    co_return result(reply.ok, reply.text);
}

QCoro::Task<LocalCallOutcome> CustomConnectorHub::call(QString slug, LocalTool tool, JSONValue::Object arguments)
{
    if (slug == ObsidianTools::slug) {
        auto running = callVault(tool.toolName, std::move(arguments));
        co_return co_await running;
    }
    std::optional<CustomConnector> called;
    for (const CustomConnector& stored : connectors()) {
        if (stored.slug == slug) {
            called = stored;
            break;
        }
    }
    if (!called)
        co_return LocalCallOutcome { LocalCallOutcome::Unreachable {} };

    const std::shared_ptr<MCPConnecting> used = connection(*called);
    QPointer guard(this);
    std::exception_ptr failure;
    try {
        auto calling = used->callTool(tool.toolName, std::move(arguments));
        const JSONValue answer = co_await calling;
        const LocalToolResult::Reply reply = LocalToolResult::text(answer);
        co_return result(reply.ok, reply.text);
    } catch (...) {
        failure = std::current_exception();
    }
    const std::optional<MCPError> error = mcpError(failure);
    if (!error)
        co_return LocalCallOutcome { LocalCallOutcome::Unreachable {} };
    if (error->is<MCPError::Forbidden>())
        co_return result(false, refusedAccess.toString());
    const auto* unauthorized = error->as<MCPError::Unauthorized>();
    if (unauthorized && called->hasAPIKey) {
        if (guard) {
            setStatus(called->id, { LocalToolStatus::TokenRejected {} });
            publish();
        }
        co_return result(false, keyRefused(called->name));
    }
    if (const auto* rpc = error->as<MCPError::Rpc>())
        co_return result(false, rpc->message);
    if (unauthorized) {
        if (guard) {
            if (unauthorized->resourceMetadata)
                m_resourceMetadata.insert_or_assign(called->id, *unauthorized->resourceMetadata);
            setStatus(called->id, { LocalToolStatus::SignIn {} });
            publish();
        }
        co_return LocalCallOutcome { LocalCallOutcome::SignIn {} };
    }
    co_return LocalCallOutcome { LocalCallOutcome::Unreachable {} };
}

QString CustomConnectorHub::reason(const std::exception_ptr& error)
{
    const std::optional<MCPError> failure = mcpError(error);
    if (!failure)
        return noAnswer.toString();
    const auto detailed = [](const std::optional<QString>& detail, QStringView without) {
        return detail ? QStringLiteral("The command stopped: ") + *detail : without.toString();
    };
    return std::visit(Overloaded {
                          [&detailed](const MCPError::Stopped& stopped) { return detailed(stopped.text, commandStopped); },
                          [&detailed](const MCPError::NotSent& notSent) { return detailed(notSent.text, noAnswer); },
                          [](const MCPError::Rpc& rpc) { return rpc.message; },
                          [](const MCPError::NotStreamable&) { return notStreamable.toString(); },
                          [](const MCPError::Forbidden&) { return refusedAccess.toString(); },
                          [](const auto&) { return noAnswer.toString(); },
                      },
        failure->failure());
}

bool CustomConnectorHub::isRefusal(const std::exception_ptr& error)
{
    const std::optional<MCPError> failure = mcpError(error);
    return failure && (failure->is<MCPError::Unauthorized>() || failure->is<MCPError::Forbidden>());
}

} // namespace velkin
