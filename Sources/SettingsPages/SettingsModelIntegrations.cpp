// The Integrations page's connected apps: the rows and what their buttons
// do, connecting, adding, renaming and removing accounts, the refresh of the
// server's state, short notices on rows, and the connected apps handed to the
// voice assistant and to suggestion research.
#include "SettingsPages/SettingsModel.h"

#include "Core/Integrations/ConnectorCatalog.h"
#include "Core/Integrations/IntegrationRules.h"
#include "Core/Support/Clock.h"
#include "Core/Support/Detach.h"
#include "Core/Support/Overloaded.h"
#include "Core/Support/Sleeper.h"

#include <QPointer>

namespace velkin {

namespace {

using Reason = IntegrationError::Reason;

QString unreachable()
{
    return IntegrationRules::unreachableLine.toString();
}

} // namespace

// ----- Rows

void SettingsModel::setIntegrationQuery(const QString& query)
{
    if (query == m_integrationQuery)
        return;
    m_integrationQuery = query;
    refreshIntegrationRows();
    refreshCustomRows();
    Q_EMIT integrationQueryChanged();
}

QString SettingsModel::integrationCaption() const
{
    return IntegrationRules::caption(signedIn(), m_integrationsSetUp, !m_integrationsUnreachable).value_or(QString());
}

QAbstractItemModel* SettingsModel::shownConnectorRows() const
{
    return &m_rows->connectors;
}

QAbstractItemModel* SettingsModel::connectedConnectorRows() const
{
    return &m_rows->connected;
}

void SettingsModel::setHoveredConnector(const QString& slug)
{
    if (slug == m_hoveredConnector)
        return;
    m_hoveredConnector = slug;
    Q_EMIT hoveredConnectorChanged();
}

// Local skills have no server status and always give None; whether one is connected is judged in
// connectedConnectors instead. For other apps the rules combine the server's last status, which
// may be missing, with what this session knows: a connection under way, an abandoned attempt, or
// an app reported as unavailable.
IntegrationState SettingsModel::integrationState(const Connector& connector) const
{
    if (connector.kind == Connector::Kind::LocalSkill)
        return IntegrationState::None;
    const QString slug = connectorSlug(connector);
    const auto status = m_integrationStatuses.constFind(slug);
    return IntegrationRules::state(
        status == m_integrationStatuses.constEnd() ? std::nullopt : std::optional(*status), m_connectingSlug == slug,
        m_abandonedSlugs.contains(slug), m_unavailableSlugs.contains(slug));
}

// Works out what one row shows, and runPressIntegration uses the same result to decide whether a
// press counts. A short notice from flashNotice takes the place of the usual status.
IntegrationRowDisplay SettingsModel::integrationRow(const Connector& connector) const
{
    if (connector.kind == Connector::Kind::LocalSkill)
        return obsidianRow();
    const QString slug = connectorSlug(connector);
    // A connection under way for one app blocks connecting for all of them, because there is a
    // single m_connectingSlug.
    const bool canConnect = canConnectApps() && !m_connectingSlug;
    const std::optional<QString> notice
        = m_integrationNotices.contains(slug) ? std::optional(m_integrationNotices.value(slug)) : std::nullopt;
    const IntegrationState state = integrationState(connector);
    IntegrationRowDisplay display = IntegrationRules::row(state, connector.kind, canConnect, notice);
    if (!IntegrationRules::isConnected(state))
        return display;
    const qsizetype accounts = m_integrationAccounts.value(slug).size();
    // With no or one listed account, the app's own row stands for the account and gains a second
    // button for adding another. From two on, accountRows lists them separately and this row shows
    // their number, or the notice without its dot, and offers only adding.
    if (accounts < 2) {
        display.secondary = IntegrationRules::addAccount.toString();
        return display;
    }
    return { notice ? notice : std::optional(IntegrationRules::accountsStatus(accounts)),
        notice ? std::nullopt : display.dot, IntegrationRules::addAccount.toString(), IntegrationButtonStyle::White,
        canConnect, std::nullopt };
}

// Gives nothing below two accounts, since the app's own row covers that case. The threshold must
// match the one in integrationRow and runPressIntegration.
QList<IntegrationAccount> SettingsModel::accountRows(const Connector& connector) const
{
    const QList<IntegrationAccount> accounts = m_integrationAccounts.value(connectorSlug(connector));
    return accounts.size() >= 2 ? accounts : QList<IntegrationAccount>();
}

// Follows the search query too, so a connected app that does not match it is left out. A local
// skill counts as connected once m_obsidianPath is set.
QList<Connector> SettingsModel::connectedConnectors() const
{
    QList<Connector> connected;
    for (const Connector& connector : ConnectorCatalog::matches(m_integrationQuery)) {
        const bool isConnected = connector.kind == Connector::Kind::LocalSkill
            ? m_obsidianPath.has_value()
            : IntegrationRules::isConnected(integrationState(connector));
        if (isConnected)
            connected.append(connector);
    }
    return connected;
}

// Rebuilds both lists from the members, which do not update the rows by themselves. Code that
// changes a status, an account, a notice, a logo or the connecting app has to call this
// afterwards, or the page keeps showing the old rows.
void SettingsModel::refreshIntegrationRows()
{
    const auto row = [this](const Connector& connector) {
        const QString slug = connectorSlug(connector);
        return ConnectorRow { connector, slug, integrationRow(connector), accountRows(connector),
            m_integrationLogos.value(slug) };
    };
    QList<ConnectorRow> shown;
    for (const Connector& connector : ConnectorCatalog::matches(m_integrationQuery))
        shown.append(row(connector));
    m_rows->connectors.setRows(shown);
    QList<ConnectorRow> connected;
    for (const Connector& connector : connectedConnectors())
        connected.append(row(connector));
    m_rows->connected.setRows(connected);
    Q_EMIT integrationsChanged();
}

// Searches the whole catalogue and not the filtered rows, so an action still finds its app after
// the query has changed. An unknown slug gives nothing, and the button methods then do nothing.
std::optional<Connector> SettingsModel::catalogueConnector(const QString& slug) const
{
    for (const Connector& connector : ConnectorCatalog::connectors()) {
        if (connectorSlug(connector) == slug)
            return connector;
    }
    return std::nullopt;
}

std::optional<IntegrationAccount> SettingsModel::account(const QString& slug, const QString& accountID) const
{
    for (const IntegrationAccount& account : m_integrationAccounts.value(slug)) {
        if (account.id == accountID)
            return account;
    }
    return std::nullopt;
}

// Rebuilds the rows even for an equal value, as the connecting app affects the buttons of every
// server app.
void SettingsModel::setConnectingSlug(std::optional<QString> slug)
{
    m_connectingSlug = std::move(slug);
    refreshIntegrationRows();
}

void SettingsModel::setIntegrationsSetUp(bool setUp)
{
    if (setUp == m_integrationsSetUp)
        return;
    m_integrationsSetUp = setUp;
    refreshIntegrationRows();
}

// ----- Buttons

void SettingsModel::pressIntegration(const QString& slug)
{
    if (const std::optional<Connector> connector = catalogueConnector(slug))
        detach(runPressIntegration(*connector), this);
}

// The row is worked out anew because the press may come from a row drawn before the state changed.
// The connector is taken by value, so it outlives the caller's copy while the coroutine is
// suspended.
QCoro::Task<void> SettingsModel::runPressIntegration(Connector connector)
{
    if (!integrationRow(connector).isEnabled)
        co_return;
    if (connector.kind == Connector::Kind::LocalSkill) {
        co_await openObsidianCard();
        co_return;
    }
    const QString slug = connectorSlug(connector);
    const QList<IntegrationAccount> accounts = m_integrationAccounts.value(slug);
    const IntegrationState state = integrationState(connector);
    // The order of the cases matters. With several accounts the main button means adding, whatever
    // the state. With one account to reconnect, its id is passed so that the new connection
    // replaces it. Ready means the button disconnects, and what remains is a first connection.
    if (accounts.size() > 1)
        co_await runAddAccount(connector);
    else if (state == IntegrationState::Reconnect && !accounts.isEmpty())
        co_await connectAccount(slug, std::nullopt, accounts.first().id);
    else if (state == IntegrationState::Ready)
        co_await disconnectApp(slug);
    else
        co_await connectApp(slug);
}

void SettingsModel::addAccount(const QString& slug)
{
    if (const std::optional<Connector> connector = catalogueConnector(slug))
        detach(runAddAccount(*connector), this);
}

// The account is looked up now and a copy handed on, so a refresh that replaces the account lists
// during the dialog cannot pull it away. An unknown app or account ends the call here.
void SettingsModel::renameAccount(const QString& slug, const QString& accountID)
{
    const std::optional<Connector> connector = catalogueConnector(slug);
    if (const std::optional<IntegrationAccount> found = account(slug, accountID); connector && found)
        detach(runRenameAccount(*connector, *found), this);
}

void SettingsModel::reconnectAccount(const QString& slug, const QString& accountID)
{
    if (catalogueConnector(slug) && account(slug, accountID))
        detach(connectAccount(slug, std::nullopt, accountID), this);
}

void SettingsModel::disconnectAccount(const QString& slug, const QString& accountID)
{
    const std::optional<Connector> connector = catalogueConnector(slug);
    if (const std::optional<IntegrationAccount> found = account(slug, accountID); connector && found)
        detach(runDisconnectAccount(*connector, *found), this);
}

// Connects an app without naming an account. While the effect runs, the app is marked as
// connecting; the mark is removed before the outcome is looked at, so no outcome can leave the
// buttons blocked.
QCoro::Task<void> SettingsModel::connectApp(QString slug)
{
    // Cleared before setConnectingSlug rebuilds the rows, so that the earlier abandoned attempt no
    // longer influences them.
    m_abandonedSlugs.remove(slug);
    setConnectingSlug(slug);
    QPointer guard { this };
    const IntegrationConnectOutcome outcome = co_await m_effects.connectIntegration(slug);
    if (!guard)
        co_return;
    setConnectingSlug(std::nullopt);
    // Remembered until the next attempt or sign-out, and passed to the rules for the row's state.
    if (std::holds_alternative<IntegrationConnectOutcome::NotConnected>(outcome.value))
        m_abandonedSlugs.insert(slug);
    if (const auto* failed = std::get_if<IntegrationConnectOutcome::Failed>(&outcome.value)) {
        switch (failed->error) {
        case Reason::Unavailable:
            m_unavailableSlugs.insert(slug);
            break;
        case Reason::NotSetUp:
            setIntegrationsSetUp(false);
            break;
        // Ends quietly, without a notice or a refresh; the connecting mark is already gone.
        case Reason::SignedOut:
            co_return;
        case Reason::Unreachable:
        case Reason::BadLabel:
            co_await flashNotice(slug, unreachable());
            co_return;
        }
    }
    // The sets changed above must reach the rows now, since the refresh that follows has to wait
    // for the server and rebuilds nothing if the user is signed out.
    refreshIntegrationRows();
    co_await refreshIntegrations();
}

// Serves both ways of connecting a particular account: runAddAccount passes a label and nothing to
// replace, a reconnection passes the id to replace and no label. Unlike connectApp, it treats each
// outcome but Failed alike, with a refresh, and records no abandoned attempt.
QCoro::Task<void> SettingsModel::connectAccount(QString slug, std::optional<QString> label,
                                                std::optional<QString> replacing)
{
    setConnectingSlug(slug);
    QPointer guard { this };
    const IntegrationConnectOutcome outcome = co_await m_effects.connectIntegrationAccount(slug, label, replacing);
    if (!guard)
        co_return;
    setConnectingSlug(std::nullopt);
    const auto* failed = std::get_if<IntegrationConnectOutcome::Failed>(&outcome.value);
    if (!failed) {
        co_await refreshIntegrations();
        co_return;
    }
    switch (failed->error) {
    case Reason::NotSetUp:
        setIntegrationsSetUp(false);
        co_await refreshIntegrations();
        break;
    case Reason::SignedOut:
        break;
    case Reason::BadLabel:
        co_await flashNotice(slug, IntegrationRules::duplicateLabel.toString());
        break;
    case Reason::Unavailable:
    case Reason::Unreachable:
        // The refresh comes first because flashNotice returns only after the notice has run its
        // time, which would hold the refresh back. The model can vanish during the refresh, hence
        // the second test of the guard.
        co_await refreshIntegrations();
        if (guard)
            co_await flashNotice(slug, unreachable());
        break;
    }
}

// The labels in use go to the rules so that the suggested name can take them into account.
// Cancelling the dialog gives no label and connects nothing.
QCoro::Task<void> SettingsModel::runAddAccount(Connector connector)
{
    const QString slug = connectorSlug(connector);
    QStringList labels;
    for (const IntegrationAccount& account : m_integrationAccounts.value(slug))
        labels.append(account.label);
    QPointer guard { this };
    const AccountNameAsk ask { IntegrationRules::namePrompt.toString(), IntegrationRules::defaultLabel(labels),
        std::nullopt, QStringLiteral("Connect") };
    const std::optional<QString> label = co_await m_effects.askAccountName(ask);
    if (!guard || !label)
        co_return;
    co_await connectAccount(slug, label, std::nullopt);
}

// Asks, tries, and asks once more if the name is refused. Renaming "Work" to a refused "Home"
// reopens the dialog with "Home" filled in and the duplicate line shown; a second refusal ends in
// a notice on the row. Each other result returns, so the dialog appears at most twice.
QCoro::Task<void> SettingsModel::runRenameAccount(Connector connector, IntegrationAccount account)
{
    const QString slug = connectorSlug(connector);
    const QString rename = IntegrationRules::rename.toString();
    QPointer guard { this };
    AccountNameAsk ask { IntegrationRules::namePrompt.toString(), account.label, std::nullopt, rename };
    for (int attempt = 1;; ++attempt) {
        const std::optional<QString> label = co_await m_effects.askAccountName(ask);
        if (!guard)
            co_return;
        if (!label) {
            // Takes down a notice still showing from an earlier attempt. The rows are rebuilt only
            // if there was one.
            if (m_integrationNotices.remove(slug) > 0)
                refreshIntegrationRows();
            co_return;
        }
        const std::optional<Reason> failure = co_await m_effects.renameIntegrationAccount(account.id, *label);
        if (!guard)
            co_return;
        if (!failure) {
            if (m_integrationNotices.remove(slug) > 0)
                refreshIntegrationRows();
            co_await refreshIntegrations();
            co_return;
        }
        switch (*failure) {
        case Reason::SignedOut:
            co_return;
        case Reason::BadLabel:
            if (attempt == 1) {
                ask = { IntegrationRules::namePrompt.toString(), *label, IntegrationRules::duplicateLabel.toString(),
                    rename };
                // Goes through the loop's increment, so the next refusal finds attempt at 2 and is
                // not asked again.
                continue;
            }
            co_await flashNotice(slug, IntegrationRules::duplicateLabel.toString());
            co_return;
        case Reason::Unavailable:
        case Reason::NotSetUp:
        case Reason::Unreachable:
            co_await flashNotice(slug, unreachable());
            co_return;
        }
    }
}

// Disconnects the app as a whole, while runDisconnectAccount names one account. Both leave the
// outcome to settleDisconnect.
QCoro::Task<void> SettingsModel::disconnectApp(QString slug)
{
    QPointer guard { this };
    const std::optional<Reason> failure = co_await m_effects.disconnectIntegration(slug);
    if (guard)
        co_await settleDisconnect(slug, failure);
}

QCoro::Task<void> SettingsModel::runDisconnectAccount(Connector connector, IntegrationAccount account)
{
    const QString slug = connectorSlug(connector);
    QPointer guard { this };
    const std::optional<Reason> failure = co_await m_effects.disconnectIntegrationAccount(slug, account.id);
    if (guard)
        co_await settleDisconnect(slug, failure);
}

// What follows a disconnection of an app or of one of its accounts.
QCoro::Task<void> SettingsModel::settleDisconnect(QString slug, SettingsEffects::IntegrationFailure failure)
{
    if (!failure) {
        co_await refreshIntegrations();
        co_return;
    }
    switch (*failure) {
    case Reason::NotSetUp:
        setIntegrationsSetUp(false);
        co_await refreshIntegrations();
        break;
    case Reason::SignedOut:
        break;
    case Reason::Unavailable:
    case Reason::Unreachable:
    case Reason::BadLabel:
        co_await flashNotice(slug, unreachable());
        break;
    }
}

// Shows a line on the app's row and returns only after it has expired, so callers do their other
// work first. A newer notice for the same app replaces the line.
QCoro::Task<void> SettingsModel::flashNotice(QString slug, QString line)
{
    // Each notice takes the next number for its app. If a second one arrives while the first
    // sleeps, the first wakes with 1, finds 2 and leaves the newer line up for its full time.
    // Sign-out clears the notices but not these numbers, so an old timer cannot match a notice
    // shown later.
    const int count = ++m_noticeCounts[slug];
    m_integrationNotices.insert(slug, line);
    refreshIntegrationRows();
    QPointer guard { this };
    co_await m_dependencies.sleeper.sleep(IntegrationRules::noticeSeconds);
    // Removal may find nothing, because a rename or a sign-out has already taken the line down;
    // then no rebuild is needed.
    if (guard && m_noticeCounts.value(slug) == count && m_integrationNotices.remove(slug) > 0)
        refreshIntegrationRows();
}

// ----- Server state

QCoro::Task<void> SettingsModel::refreshIntegrations()
{
    m_isRefreshingIntegrations = true;
    if (!signedIn()) {
        m_isRefreshingIntegrations = false;
        co_return;
    }
    // Refreshes can overlap, and only the newest may write. If number 4 starts while 3 is waiting,
    // the answer to 3 is dropped even if it comes last, so an older state cannot overwrite a newer
    // one.
    const int generation = ++m_integrationsRefreshes;
    QPointer guard { this };
    // The argument is true only while no logos are held. An answer without logos leaves the held
    // ones in place.
    const SettingsEffects::IntegrationsAnswer answer = co_await m_effects.fetchIntegrations(m_integrationLogos.isEmpty());
    if (!guard)
        co_return;
    // The user may have signed out during the wait; the answer must not then refill what
    // integrationsSignedOut cleared.
    if (signedIn() && generation == m_integrationsRefreshes) {
        // The rows keep what the server said last; the caption says when
        // it could not be asked.
        const auto* failure = std::get_if<Reason>(&answer);
        m_integrationsUnreachable = failure && *failure == Reason::Unreachable;
        if (const auto* statuses = std::get_if<IntegrationStatuses>(&answer)) {
            m_integrationsSetUp = statuses->setUp;
            m_integrationStatuses = statuses->apps;
            m_integrationAccounts = statuses->accounts;
            // Set only when statuses arrived. After a failure the old time stands, so buddyApps
            // and researchApps still see the state as stale.
            m_integrationsRefreshedAt = m_dependencies.clock.now();
            if (!statuses->logos.isEmpty())
                m_integrationLogos = statuses->logos;
        } else if (*failure == Reason::NotSetUp) {
            m_integrationsSetUp = false;
        }
        refreshIntegrationRows();
    }
    m_isRefreshingIntegrations = false;
}

void SettingsModel::refreshIntegrationsPage()
{
    detach(runRefreshPage(), this);
}

QCoro::Task<void> SettingsModel::runRefreshPage()
{
    // Both start at once; the page's refresh ends when both have.
    QCoro::Task<void> check = m_effects.checkCustomConnectors();
    co_await refreshIntegrations();
    // No guard is needed after the refresh, because only the local task is used from here on, not
    // the model.
    co_await std::move(check);
}

// Answers at once from what is held, and if that is too old starts a refresh whose result serves a
// later call. It gives nothing when signed out, or when integrations are not set up and there are
// no local toolkits either.
std::optional<ConnectedApps> SettingsModel::buddyApps()
{
    if (!signedIn() || (!m_integrationsSetUp && m_localToolkits.isEmpty()))
        return std::nullopt;
    // Never refreshed counts as stale, and so does an age of exactly buddyAppsMaxAge.
    const bool stale = !m_integrationsRefreshedAt
        || m_integrationsRefreshedAt->secsTo(m_dependencies.clock.now()) >= buddyAppsMaxAge.count();
    if (m_integrationsSetUp && stale && !m_isRefreshingIntegrations) {
        // Raised before the task is started, so a further call while it runs does not start
        // another.
        m_isRefreshingIntegrations = true;
        detach(refreshIntegrations(), this);
    }
    const AppNames& names = m_dependencies.appNames;
    // Held statuses and accounts may remain from before the server said that integrations are not
    // set up, so only the local toolkits are passed on.
    if (!m_integrationsSetUp)
        return ConnectedApps::from({}, m_localToolkits, {}, names);
    return ConnectedApps::from(m_integrationStatuses, m_localToolkits, m_integrationAccounts, names);
}

// The waiting counterpart of buddyApps: a stale state is refreshed first, so research works with
// the newest answer to be had. buddyApps then checks the sign-in again, which may have ended
// during the wait.
QCoro::Task<std::optional<ConnectedApps>> SettingsModel::researchApps()
{
    if (!signedIn())
        co_return std::nullopt;
    const bool stale = !m_integrationsRefreshedAt
        || m_integrationsRefreshedAt->secsTo(m_dependencies.clock.now()) >= buddyAppsMaxAge.count();
    QPointer guard { this };
    if (m_integrationsSetUp && stale)
        co_await refreshIntegrations();
    if (!guard)
        co_return std::nullopt;
    co_return buddyApps();
}

// Forgets what belonged to the account and closes both cards. The logos stay, as they are not tied
// to a user. The rows are rebuilt last, once all the fields are reset.
void SettingsModel::integrationsSignedOut()
{
    closeCustomCard();
    m_obsidianCard->setState(std::nullopt);
    m_integrationStatuses.clear();
    m_integrationAccounts.clear();
    // Back to the assumption that integrations are set up. If false remained from the last
    // account, buddyApps and researchApps would not ask the server for the next one.
    m_integrationsSetUp = true;
    m_integrationsUnreachable = false;
    m_connectingSlug.reset();
    m_abandonedSlugs.clear();
    m_unavailableSlugs.clear();
    m_integrationNotices.clear();
    m_integrationsRefreshedAt.reset();
    refreshIntegrationRows();
}

} // namespace velkin
