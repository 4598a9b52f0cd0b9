/*
 * Builds, sends and decodes the requests for connected apps and their actions. The settings calls
 * (statuses, connect, disconnect, rename) go through settingsData and report failure as
 * IntegrationError. The action calls (findActions, runAction) go through AgentClient::send and
 * return expected refusals as values, throwing AgentServerError for an answer they can't use. The
 * static request builders hold no state, and outcome separately reads the result of the web sheet
 * in which an app is connected.
 */
#include "Providers/IntegrationClient.h"

#include "Core/JSON/JSONCodec.h"
#include "Core/JSON/JSONText.h"
#include "Core/Contracts/AgentServerError.h"
#include "Core/Contracts/IntegrationError.h"
#include "Providers/AgentClient.h"
#include "Providers/ServerError.h"
#include "Providers/ServerRequest.h"
#include "Providers/ServerTiming.h"

#include <QUrlQuery>

#include <map>
#include <tuple>

namespace velkin {

namespace {

// Each entry becomes one more path segment: { slug, "connect" } gives v1, integrations, the slug,
// connect. An empty list gives the collection itself.
QStringList integrationsPath(std::initializer_list<QString> rest)
{
    QStringList segments { QStringLiteral("v1"), QStringLiteral("integrations") };
    segments.append(QStringList(rest));
    return segments;
}

// A URL the server sent as text: nothing when it is empty or malformed.
std::optional<QUrl> parsedURL(const QString& text)
{
    // StrictMode refuses text that QUrl's default tolerant mode would try to correct.
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        return std::nullopt;
    return url;
}

// A settings request for an app or account: a slug or identifier that
// cannot be one path segment ("..", empty) never reaches the server.
template<typename Build>
HTTPRequest settingsRequest(Build build)
{
    // The path is checked while the request is built, so the builder has to run inside this try.
    // Other exceptions pass through unchanged.
    try {
        return build();
    } catch (const ServerRequest::PathSegmentError&) {
        throw IntegrationError(IntegrationError::Reason::Unreachable);
    }
}

// Sends a request of the settings side and gives the body of a 200 or 204
// answer; every other outcome becomes an IntegrationError.
QCoro::Task<QByteArray> settingsData(std::shared_ptr<const ServerTransport> transport, HTTPRequest request)
{
    // Declared outside the try because the status is judged after it. The IntegrationErrors thrown
    // by the switch must not meet the std::exception handler, which would turn each into
    // Unreachable.
    HTTPLoaded loaded;
    try {
        loaded = co_await transport->data(std::move(request));
    } catch (const ServerError&) {
        // Handlers are tried in order, so this one must stay ahead of the general one for a
        // signed-out user to be told apart from a network failure.
        throw IntegrationError(IntegrationError::Reason::SignedOut);
    } catch (const std::exception&) {
        throw IntegrationError(IntegrationError::Reason::Unreachable);
    }
    switch (loaded.response.status) {
    case 200:
    case 204:
        // A 204 has no body. disconnect and rename ignore what is returned, but statuses and
        // connect need JSON and report an empty body as Unreachable.
        co_return loaded.body;
    case 400: {
        // Stays empty when the body is not JSON or names no error. It then differs from
        // "bad_label", and the refusal counts as Unreachable.
        std::optional<QString> error;
        try {
            error = JSONCodec::Fields(JSONText::read(loaded.body), QStringLiteral("error answer")).optionalString(u"error");
        } catch (const JSONError&) {
        }
        throw IntegrationError(error == QStringLiteral("bad_label") ? IntegrationError::Reason::BadLabel
                                                             : IntegrationError::Reason::Unreachable);
    }
    case 422:
        throw IntegrationError(IntegrationError::Reason::Unavailable);
    case 503:
        throw IntegrationError(IntegrationError::Reason::NotSetUp);
    default:
        throw IntegrationError(IntegrationError::Reason::Unreachable);
    }
}

// The noreturn attribute lets a function or switch branch end with this call without returning a
// value.
[[noreturn]] void throwUnreachable() { throw AgentServerError(AgentServerError::Unreachable {}); }

// The accounts of one app in a statuses answer, those with a known status.
QList<IntegrationAccount> knownAccounts(const JSONCodec::Fields& app)
{
    // All three strings of every account are read before any status is judged. A malformed account
    // therefore fails the whole answer, while an unknown status drops just that account.
    const auto all = app.listOrEmpty(u"accounts", [](const JSONValue& value) {
        const JSONCodec::Fields account(value, QStringLiteral("integration account"));
        return std::make_tuple(account.string(u"id"), account.string(u"label"), account.string(u"status"));
    });
    QList<IntegrationAccount> known;
    for (const auto& [id, label, status] : all) {
        if (const auto parsed = integrationStatusFromString(status))
            known.append({ id, label, *parsed });
    }
    return known;
}

// Throws JSONError when the body does not decode. Apps and accounts with a
// status the system does not know are left out, as are logo addresses that
// are not URLs.
IntegrationStatuses decodeStatuses(const QByteArray& body)
{
    const JSONValue json = JSONText::read(body);
    const JSONCodec::Fields fields(json, QStringLiteral("integration statuses"));
    IntegrationStatuses result;
    result.setUp = fields.boolean(u"setUp");
    // array() gives null for any other JSON type. The loop below dereferences the pointer, so it
    // relies on fail throwing.
    const auto* apps = fields.required(u"apps").array();
    if (!apps)
        fields.fail(u"apps", "must be an array");
    for (const JSONValue& value : *apps) {
        const JSONCodec::Fields app(value, QStringLiteral("integration app"));
        const QString slug = app.string(u"slug");
        const QString statusText = app.string(u"status");
        // Decoded before the status is judged, so that a bad account fails
        // the body even when its app is left out.
        const QList<IntegrationAccount> accounts = knownAccounts(app);
        const auto status = integrationStatusFromString(statusText);
        if (!status)
            continue;
        result.apps.insert(slug, *status);
        // An app without known accounts gets no entry at all, so readers must expect a slug in
        // apps that is absent from accounts.
        if (!accounts.isEmpty())
            result.accounts.insert(slug, accounts);
    }
    // Without this member the logos stay empty and the rest of the answer still counts.
    if (const JSONValue* logos = fields.optional(u"logos")) {
        const JSONCodec::Fields members(*logos, QStringLiteral("integration logos"));
        for (const auto& [slug, address] : members.members()) {
            // A string that is no URL skips this one logo, but a value that is not a string fails
            // the body.
            if (const auto url = parsedURL(members.string(slug)))
                result.logos.insert(slug, *url);
        }
    }
    return result;
}

AppActionSearch decodeSearch(const QByteArray& body, const std::optional<QString>& app)
{
    const JSONValue json = JSONText::read(body);
    const JSONCodec::Fields fields(json, QStringLiteral("app action search"));
    // The last member, the accounts, starts empty. The answer lists accounts by app rather than by
    // action, so they are joined on below.
    const auto actions = fields.list(u"actions", [](const JSONValue& value) {
        const JSONCodec::Fields action(value, QStringLiteral("app action"));
        return AppActionInfo { action.string(u"action"), action.string(u"app"), action.string(u"name"),
            action.string(u"description"), action.string(u"inputs"), {} };
    });
    const auto note = fields.optionalString(u"note");
    // Account names by app: { "mail": ["work", "home"] } gives every "mail" action both names.
    std::map<QString, QStringList> accounts;
    if (const JSONValue* value = fields.optional(u"accounts")) {
        const JSONCodec::Fields members(*value, QStringLiteral("app action accounts"));
        for (const auto& [name, list] : members.members())
            accounts[name] = members.strings(name);
    }
    // A note speaks of the app the search was limited to; the caller's name
    // for it is the one given back.
    if (app && note == QStringLiteral("reconnect"))
        return { AppActionSearch::Reconnect { *app } };
    if (app && note == QStringLiteral("not_connected"))
        return { AppActionSearch::NotConnected { *app } };
    // A note is ignored when the search had no app or the note is some other text; the actions
    // found are then returned as usual.
    AppActionSearch::Actions found;
    for (AppActionInfo action : actions) {
        // An app that is not listed leaves the action's accounts empty. The loop variable is a
        // copy, so it can be changed and then moved.
        if (const auto listed = accounts.find(action.app); listed != accounts.end())
            action.accounts = listed->second;
        found.actions.append(std::move(action));
    }
    return { found };
}

// Throws JSONError when the body does not decode, AgentServerError when it
// decodes but says nothing usable.
AppActionOutcome decodeRun(const QByteArray& body)
{
    const JSONValue json = JSONText::read(body);
    const JSONCodec::Fields fields(json, QStringLiteral("app action run"));
    // An absent "ok" is kept apart from false: false is a valid result of a failed action, while
    // absence makes the answer unusable unless a question or known error is present.
    const auto ok = fields.optional(u"ok") ? std::optional<bool>(fields.boolean(u"ok")) : std::nullopt;
    const auto result = fields.optionalString(u"result");
    const auto error = fields.optionalString(u"error");
    const auto app = fields.optionalString(u"app");
    // Both questions are decoded before either is chosen, so a malformed approval fails the body
    // even when an account question would have won.
    std::optional<AppActionOutcome::NeedsApproval> needsApproval;
    if (const JSONValue* value = fields.optional(u"needsApproval")) {
        const JSONCodec::Fields approval(*value, QStringLiteral("app action approval"));
        needsApproval = AppActionOutcome::NeedsApproval { { approval.string(u"app"), approval.string(u"name"),
            approval.list(u"details", &AppActionDetail::fromJson) } };
    }
    std::optional<AppActionOutcome::NeedsAccount> needsAccount;
    if (const JSONValue* value = fields.optional(u"needsAccount")) {
        const JSONCodec::Fields account(*value, QStringLiteral("app action account question"));
        needsAccount = AppActionOutcome::NeedsAccount { account.string(u"app"), account.strings(u"accounts") };
    }

    // The order sets the precedence: account question, approval question, error, then plain
    // result. A body with both questions asks for the account first.
    if (needsAccount)
        return { *needsAccount };
    if (needsApproval)
        return { *needsApproval };
    if (error) {
        if (*error == QStringLiteral("not_connected"))
            return { AppActionOutcome::NotConnected { app.value_or(QString()) } };
        if (*error == QStringLiteral("reconnect"))
            return { AppActionOutcome::Reconnect { app.value_or(QString()) } };
        if (*error == QStringLiteral("not_set_up"))
            return { AppActionOutcome::NotSetUp {} };
        // An unknown error outweighs "ok" and "result": { "ok": true, "error": "other" } throws
        // instead of giving a Result.
        throwUnreachable();
    }
    if (!ok)
        throwUnreachable();
    // A missing result text becomes empty, and "ok" alone says whether the action succeeded.
    return { AppActionOutcome::Result { *ok, result.value_or(QString()) } };
}

} // namespace

IntegrationClient::IntegrationClient(std::shared_ptr<const ServerTransport> transport)
    : m_transport(std::move(transport))
{
}

HTTPRequest IntegrationClient::statusesRequest(const QUrl& baseURL, bool withLogos)
{
    QList<ServerRequest::QueryItem> query;
    if (withLogos)
        query.append({ QStringLiteral("logos"), QStringLiteral("1") });
    return ServerRequest::make(baseURL, "GET", integrationsPath({}), ServerTiming::integrationStatuses, query);
}

HTTPRequest IntegrationClient::connectRequest(const QUrl& baseURL, const QString& slug)
{
    return ServerRequest::make(baseURL, "POST", integrationsPath({ slug, QStringLiteral("connect") }), ServerTiming::integrationSettings);
}

HTTPRequest IntegrationClient::connectRequest(const QUrl& baseURL, const QString& slug,
    const std::optional<QString>& label, const std::optional<QString>& replacing)
{
    // With neither option the request has no body, rather than an empty JSON object.
    if (!label && !replacing)
        return connectRequest(baseURL, slug);
    // An unset option is left out instead of being sent as null. A label that is set but empty is
    // still sent.
    JSONValue::Object body;
    if (label)
        body[QStringLiteral("label")] = *label;
    if (replacing)
        body[QStringLiteral("replacing")] = *replacing;
    return ServerRequest::makeJSON(
        baseURL, "POST", integrationsPath({ slug, QStringLiteral("connect") }), ServerTiming::integrationSettings, body);
}

HTTPRequest IntegrationClient::disconnectRequest(const QUrl& baseURL, const QString& slug,
    const std::optional<QString>& account)
{
    // The account travels in the query, so only the slug has to be a valid path segment. Without
    // an account the request names the app alone.
    QList<ServerRequest::QueryItem> query;
    if (account)
        query.append({ QStringLiteral("account"), *account });
    return ServerRequest::make(baseURL, "DELETE", integrationsPath({ slug }), ServerTiming::integrationSettings, query);
}

HTTPRequest IntegrationClient::renameRequest(const QUrl& baseURL, const QString& account, const QString& label)
{
    // Here the account is a path segment, which is why rename builds this request through
    // settingsRequest.
    return ServerRequest::makeJSON(baseURL, "PUT", integrationsPath({ QStringLiteral("accounts"), account }),
        ServerTiming::integrationSettings, { { QStringLiteral("label"), label } });
}

HTTPRequest IntegrationClient::searchRequest(const QUrl& baseURL, const QString& query,
    const std::optional<QString>& app)
{
    JSONValue::Object body { { QStringLiteral("query"), query } };
    if (app)
        body[QStringLiteral("app")] = *app;
    return ServerRequest::makeJSON(
        baseURL, "POST", integrationsPath({ QStringLiteral("tools"), QStringLiteral("search") }), ServerTiming::appActionSearch, body);
}

HTTPRequest IntegrationClient::runRequest(const QUrl& baseURL, const QString& action,
    const JSONValue::Object& arguments, bool approved, const std::optional<QString>& account)
{
    // "approved" is sent even when false, unlike the account, which appears only when one was
    // chosen.
    JSONValue::Object body {
        { QStringLiteral("action"), action },
        { QStringLiteral("arguments"), arguments },
        { QStringLiteral("approved"), approved },
    };
    if (account)
        body[QStringLiteral("account")] = *account;
    return ServerRequest::makeJSON(
        baseURL, "POST", integrationsPath({ QStringLiteral("tools"), QStringLiteral("run") }), ServerTiming::appActionRun, body);
}

QCoro::Task<IntegrationStatuses> IntegrationClient::statuses(bool withLogos)
{
    // The local copy keeps the transport alive while the coroutine is suspended, independent of
    // this client. The other calls here do the same. This path is fixed, so it needs no
    // settingsRequest.
    const auto transport = m_transport;
    const QByteArray body = co_await settingsData(transport, statusesRequest(transport->baseURL(), withLogos));
    try {
        co_return decodeStatuses(body);
    } catch (const JSONError&) {
        throw IntegrationError(IntegrationError::Reason::Unreachable);
    }
}

QCoro::Task<QUrl> IntegrationClient::connect(QString slug, std::optional<QString> label,
    std::optional<QString> replacing)
{
    const auto transport = m_transport;
    // The lambda's references are safe to use because settingsRequest runs it at once, before the
    // first suspension.
    HTTPRequest request
        = settingsRequest([&] { return connectRequest(transport->baseURL(), slug, label, replacing); });
    const QByteArray body = co_await settingsData(transport, std::move(request));
    std::optional<QUrl> page;
    try {
        page = parsedURL(JSONCodec::Fields(JSONText::read(body), QStringLiteral("connect answer")).string(u"url"));
    } catch (const JSONError&) {
    }
    // One check covers a body that is not JSON, a missing "url", and an address that is empty or
    // malformed.
    if (!page)
        throw IntegrationError(IntegrationError::Reason::Unreachable);
    co_return *page;
}

QCoro::Task<void> IntegrationClient::disconnect(QString slug, std::optional<QString> account)
{
    const auto transport = m_transport;
    HTTPRequest request = settingsRequest([&] { return disconnectRequest(transport->baseURL(), slug, account); });
    // The body is dropped: returning without an exception is the whole success.
    co_await settingsData(transport, std::move(request));
}

QCoro::Task<void> IntegrationClient::rename(QString account, QString label)
{
    const auto transport = m_transport;
    HTTPRequest request = settingsRequest([&] { return renameRequest(transport->baseURL(), account, label); });
    co_await settingsData(transport, std::move(request));
}

QCoro::Task<AppActionSearch> IntegrationClient::findActions(QString query, std::optional<QString> app)
{
    const auto transport = m_transport;
    const HTTPLoaded loaded = co_await AgentClient::send(transport, searchRequest(transport->baseURL(), query, app));
    // Has to come before the test for 200, which would turn this known state into an exception.
    if (loaded.response.status == 503)
        co_return AppActionSearch { AppActionSearch::NotSetUp {} };
    if (loaded.response.status != 200)
        throwUnreachable();
    try {
        // The app is passed on because a "reconnect" or "not_connected" note is reported under the
        // caller's name for it.
        co_return decodeSearch(loaded.body, app);
    } catch (const JSONError&) {
        throwUnreachable();
    }
}

QCoro::Task<AppActionOutcome> IntegrationClient::runAction(QString action, JSONValue::Object arguments,
    bool approved, std::optional<QString> account)
{
    const auto transport = m_transport;
    HTTPRequest request;
    // The arguments are written as JSON while the request is built, so a value that can't be
    // written fails here, before the send.
    try {
        request = runRequest(transport->baseURL(), action, arguments, approved, account);
    } catch (const JSONError&) {
        // Nothing is sent; the acting side knows no failure but these two.
        throwUnreachable();
    }
    const HTTPLoaded loaded = co_await AgentClient::send(transport, std::move(request));
    switch (loaded.response.status) {
    case 200:
        break;
    // Given back as a failed result rather than thrown, so the caller receives the action's name
    // and the hint on how to find a valid one.
    case 400:
        co_return AppActionOutcome { AppActionOutcome::Result {
            false, QStringLiteral("No action named ") + action + QStringLiteral(". Find one with find_app_actions.") } };
    case 503:
        co_return AppActionOutcome { AppActionOutcome::NotSetUp {} };
    default:
        throwUnreachable();
    }
    // Only a 200 gets here. An AgentServerError from decodeRun passes through, and a body that
    // does not decode becomes the same Unreachable failure.
    try {
        co_return decodeRun(loaded.body);
    } catch (const JSONError&) {
        throwUnreachable();
    }
}

IntegrationConnectOutcome IntegrationClient::outcome(const WebSheetResult& result)
{
    const IntegrationConnectOutcome notConnected { IntegrationConnectOutcome::NotConnected {} };
    const auto* callback = std::get_if<WebSheetResult::Callback>(&result.value);
    // Without a callback the link is empty and so is its host, so the host test also covers a
    // sheet that ended in any other way.
    const QUrl link = callback ? QUrl(callback->link) : QUrl();
    if (link.host() != QStringLiteral("integrations"))
        return notConnected;
    // The first "result" item decides, even when a later one says otherwise.
    for (const auto& [name, value] : QUrlQuery(link).queryItems(QUrl::FullyDecoded)) {
        // The query "result=failed&result=connected" gives NotConnected, because the loop returns
        // at the first match. The value must equal "connected" exactly, and a link without the
        // item falls through to the same answer.
        if (name == QStringLiteral("result"))
            return value == QStringLiteral("connected") ? IntegrationConnectOutcome { IntegrationConnectOutcome::Connected {} }
                                               : notConnected;
    }
    return notConnected;
}

} // namespace velkin
