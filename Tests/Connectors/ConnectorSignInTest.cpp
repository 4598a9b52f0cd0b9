/*
 * Drives ConnectorSignIn::run twice over: first against fakes, then through a real loopback
 * listener and network loader. In the fake runs the browser records the authorization address, the
 * scripted listener turns that address into a redirect, and the loader answers registration and
 * token requests. The redirect has to be worked out that late, because the state it must echo is
 * not known until the address has been opened. A test therefore sets the loader's handler, the
 * taken ports and the redirect first, calls signIn, and then reads the log. The server runs check
 * the same flow over sockets, along with token renewal and refusals.
 */
#include "Connectors/ConnectorSignIn.h"
#include "Connectors/LoopbackListener.h"
#include "HTTP/NetworkLoader.h"
#include "Core/Support/PKCE.h"
#include "Core/Support/SystemSleeper.h"
#include "Core/JSON/JSONText.h"
#include "FakeAuthorizationServer.h"
#include "FollowingBrowser.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/FakeHTTPLoader.h"
#include "TestSupport/RunAsync.h"

#include <QTcpSocket>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A listener whose browser answers with whatever the test makes of the
// authorization address.
class ScriptedListener final : public LoopbackListening {
public:
    // Kept outside the listener because the sign-in receives the listener as a unique_ptr, while
    // the tests read these entries after the run is over.
    struct Log {
        // Holds the ports asked for, not the ones handed out: a request for port 0 is logged as 0
        // although start returns 50123. A refused port is missing, since start throws before it
        // appends.
        QList<int> startedOn;
        QStringList pages;
        int stops = 0;
        // Requested ports that start refuses. Putting 0 in here makes even the request for any
        // free port fail.
        QSet<int> taken;
    };
    using Answer = std::function<std::optional<QUrl>()>;

    // The log is held by reference and must outlive the listener.
    ScriptedListener(Log& log, Answer answer) : m_log(log), m_answer(std::move(answer)) { }

    // Being a coroutine, it delivers the error to the caller when the task is awaited, not at the
    // call itself.
    QCoro::Task<int> start(int port) override
    {
        if (m_log.taken.contains(port))
            throw Error(QStringLiteral("Address already in use"));
        m_log.startedOn.append(port);
        // Port 0 becomes the fixed 50123, so that tests can spell out the whole redirect address;
        // any other port, such as 7777, comes back unchanged.
        co_return port == 0 ? 50123 : port;
    }
    // Ignores the time limit and answers at once. An empty answer plays the part of a wait that
    // ran out, without moving any clock.
    QCoro::Task<std::optional<QUrl>> callback(std::chrono::milliseconds) override { co_return m_answer(); }
    void finish(const QString& page) override { m_log.pages.append(page); }
    // Counted, so that a test can tell exactly one stop from none or several.
    void stop() override { ++m_log.stops; }

private:
    Log& m_log;
    Answer m_answer;
};

// Opens nothing and finishes at once; the answer to the opened address comes from ScriptedListener
// instead.
class RecordingBrowser final : public BrowserOpening {
public:
    QCoro::Task<void> open(QUrl url) override
    {
        opened.append(url);
        co_return;
    }
    QList<QUrl> opened;
};

// Its endpoints are on auth.example, while the server signed in to is on mcp.example. A result
// therefore shows whether this client was kept or a new one was registered.
OAuthClient existingClient(int port)
{
    return OAuthClient {
        .clientID = QStringLiteral("kept"),
        .port = port,
        .authorizationEndpoint = QUrl(QStringLiteral("https://auth.example/authorize")),
        .tokenEndpoint = QUrl(QStringLiteral("https://auth.example/token")),
        .resource = QStringLiteral("https://mcp.example/mcp"),
    };
}

// Decodes fully, so that an escaped value such as a redirect_uri can be compared as plain text. A
// missing item gives an empty string.
QString queryValue(const QUrl& url, const char* name)
{
    return QUrlQuery(url).queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded);
}

// Built with the function under test, so comparing with it checks which message was shown. The
// markup itself is spelled out in ThePageWrapsTheEscapedMessage.
const QString unfinishedPage = ConnectorSignIn::page(QStringLiteral("Sign-in didn't finish. You can close this tab."));

// One sign-in against fakes: the redirect is made from the address the
// browser was sent to by `redirect`.
struct SignInRun {
    FakeClock clock;
    FakeHTTPLoader loader;
    RecordingBrowser browser;
    ScriptedListener::Log log;
    // Must be set for any run that gets as far as waiting for the redirect, as calling an empty
    // std::function throws. Runs that fail earlier leave it unset.
    std::function<std::optional<QUrl>(const QUrl& authorization)> redirect;

    ConnectorSignIn::Result signIn(const QString& name, std::optional<OAuthClient> existing)
    {
        ConnectorSignIn signIn({
            .oauth = MCPOAuth(loader),
            .makeListener = [this]() -> std::unique_ptr<LoopbackListening> {
                // Reads the opened address when the callback is awaited, not when the listener is
                // made, because nothing has been opened by then. With no address opened, value(0)
                // gives an empty URL instead of failing.
                return std::make_unique<ScriptedListener>(log, [this]() -> std::optional<QUrl> {
                    return redirect(browser.opened.value(0));
                });
            },
            .browser = browser,
            .clock = clock,
        });
        return runAsync(signIn.run(QUrl(QStringLiteral("https://mcp.example/mcp")), name, std::nullopt, std::move(existing)));
    }
};

// Builds the redirect from extraQuery plus the state found in the authorization address:
// "code=abc" becomes "code=abc&state=" and that state. With echoState false the query is used as
// given, which lets a test forge or omit the state. The port is 50123 even when the listener was
// started on 7777; nothing connects to it, as the URL is handed straight to the sign-in.
std::function<std::optional<QUrl>(const QUrl&)> redirectWith(const QString& extraQuery, bool echoState = true)
{
    return [extraQuery, echoState](const QUrl& authorization) -> std::optional<QUrl> {
        QString query = extraQuery;
        if (echoState)
            query += QStringLiteral("&state=") + queryValue(authorization, "state");
        return QUrl(QStringLiteral("http://127.0.0.1:50123/callback?") + query);
    };
}

// Sends the same token body whatever the status, so in a run with 400 the status alone has to make
// the exchange fail.
FakeHTTPLoader::Handler tokenEndpoint(int status = 200)
{
    return [status](const HTTPRequest& request) {
        if (request.url.path() == u"/token")
            return FakeHTTPLoader::json(status, R"({"access_token":"at","refresh_token":"rt","expires_in":600})");
        // Discovery requests end here too, which makes a sign-in without a kept client fall back
        // to fixed paths on the server's own address.
        return FakeHTTPLoader::status(404);
    };
}

TEST(ConnectorSignInTest, ReusesAClientWhosePortIsFreeAndReturnsItsTokens)
{
    SignInRun run;
    run.loader.setHandler(tokenEndpoint());
    run.redirect = redirectWith(QStringLiteral("code=abc"));
    // Moves the clock off its starting point, so the expected expiry has to be counted from the
    // current time: now plus the 600 seconds of expires_in.
    run.clock.advance(5s);
    const auto result = run.signIn(QStringLiteral("Notes <A&B>"), existingClient(7777));

    ASSERT_TRUE(std::holds_alternative<OAuthState>(result));
    const OAuthState& state = std::get<OAuthState>(result);
    EXPECT_EQ(state.client, existingClient(7777));
    EXPECT_EQ(state.tokens, (OAuthTokens { QStringLiteral("at"), QStringLiteral("rt"), run.clock.now().addSecs(600) }));
    // No discovery, no registration: only the code exchange.
    ASSERT_EQ(run.loader.requests().size(), 1u);
    EXPECT_EQ(run.log.startedOn, QList<int> { 7777 });
    // The verifier sent with the code is the one behind the challenge.
    const QUrl opened = run.browser.opened.value(0);
    const QString verifier = QUrlQuery(QString::fromUtf8(run.loader.requests()[0].body))
                                 .queryItemValue(QStringLiteral("code_verifier"), QUrl::FullyDecoded);
    EXPECT_EQ(queryValue(opened, "code_challenge"), PKCE::challenge(verifier));
    EXPECT_EQ(queryValue(opened, "state").size(), 43);
    // The state travels in the address the browser opens, where the verifier must not show: the
    // challenge protects the code only while the verifier stays secret.
    EXPECT_NE(queryValue(opened, "state"), verifier);
    EXPECT_EQ(run.log.pages, QStringList { ConnectorSignIn::page(QStringLiteral("You're signed in to Notes <A&B>. You can close this tab.")) });
    // The comparison above uses page() on both sides and would pass without any escaping, so the
    // escaped name is also checked literally.
    EXPECT_TRUE(run.log.pages[0].contains(QStringLiteral("Notes &lt;A&amp;B&gt;.")));
    EXPECT_EQ(run.log.stops, 1);
}

// A registered redirect address includes the port, so a client whose port cannot be had is
// replaced: 7777 is refused, port 0 yields 50123, and the new client and its redirect_uri both
// carry 50123.
TEST(ConnectorSignInTest, RegistersANewClientWhenTheKeptPortIsTaken)
{
    SignInRun run;
    run.log.taken = { 7777 };
    run.loader.setHandler([](const HTTPRequest& request) {
        if (request.url.path() == u"/register")
            return FakeHTTPLoader::json(201, R"({"client_id":"fresh"})");
        return tokenEndpoint()(request);
    });
    run.redirect = redirectWith(QStringLiteral("code=abc"));
    const auto result = run.signIn(QStringLiteral("Notes"), existingClient(7777));
    ASSERT_TRUE(std::holds_alternative<OAuthState>(result));
    const OAuthClient& client = *std::get<OAuthState>(result).client;
    EXPECT_EQ(client.clientID, QStringLiteral("fresh"));
    EXPECT_EQ(client.port, 50123);
    EXPECT_EQ(client.authorizationEndpoint, QUrl(QStringLiteral("https://mcp.example/authorize")));
    EXPECT_EQ(queryValue(run.browser.opened.value(0), "redirect_uri"), QStringLiteral("http://127.0.0.1:50123/callback"));
}

TEST(ConnectorSignInTest, RefusesRedirectsThatAreNotTheAnswerItWaitsFor)
{
    const struct {
        const char* name;
        std::function<std::optional<QUrl>(const QUrl&)> redirect;
        OAuthError error;
        // Whether the unfinished page is expected. When no redirect came, there is no browser
        // request to answer with a page.
        bool page;
    } cases[] = {
        { "another state", redirectWith(QStringLiteral("code=abc&state=forged"), false), OAuthError(OAuthError::StateMismatch {}), true },
        { "no state", redirectWith(QStringLiteral("code=abc"), false), OAuthError(OAuthError::StateMismatch {}), true },
        { "an error instead of a code", redirectWith(QStringLiteral("error=access_denied")), OAuthError(OAuthError::Cancelled {}), true },
        { "an empty code", redirectWith(QStringLiteral("code=")), OAuthError(OAuthError::Cancelled {}), true },
        { "no redirect in time", [](const QUrl&) { return std::optional<QUrl>(); }, OAuthError(OAuthError::TimedOut {}), false },
    };
    // The error and empty-code cases echo the right state, so they get past the state check and
    // end as Cancelled, not StateMismatch. Each case has its own SignInRun, so logs and requests
    // start empty.
    for (const auto& test : cases) {
        SignInRun run;
        run.loader.setHandler(tokenEndpoint());
        run.redirect = test.redirect;
        const auto result = run.signIn(QStringLiteral("Notes"), existingClient(7777));
        ASSERT_TRUE(std::holds_alternative<OAuthError>(result)) << test.name;
        EXPECT_EQ(std::get<OAuthError>(result), test.error) << test.name;
        EXPECT_EQ(run.log.pages, test.page ? QStringList { unfinishedPage } : QStringList()) << test.name;
        EXPECT_EQ(run.log.stops, 1) << test.name;
        // The token endpoint would have answered 200, so an empty request list shows that the code
        // was never sent for exchange.
        EXPECT_TRUE(run.loader.requests().empty()) << test.name;
    }
}

TEST(ConnectorSignInTest, TheLastOfRepeatedStatesCounts)
{
    SignInRun run;
    run.loader.setHandler(tokenEndpoint());
    // Puts the forged state first and the real one last. QUrlQuery::queryItemValue returns the
    // first match, so a lookup through it would refuse this redirect.
    run.redirect = [](const QUrl& authorization) -> std::optional<QUrl> {
        return QUrl(QStringLiteral("http://127.0.0.1:50123/callback?state=forged&code=abc&state=") + queryValue(authorization, "state"));
    };
    EXPECT_TRUE(std::holds_alternative<OAuthState>(run.signIn(QStringLiteral("Notes"), existingClient(7777))));
}

TEST(ConnectorSignInTest, FailuresBeforeTheBrowserShowNoPageAndAFailedExchangeDoes)
{
    {
        SignInRun run;
        // Without a kept client the sign-in asks for port 0, so refusing 0 leaves it no port to
        // listen on.
        run.log.taken = { 0 };
        const auto result = run.signIn(QStringLiteral("Notes"), std::nullopt);
        EXPECT_EQ(std::get<OAuthError>(result), OAuthError::failed(QStringLiteral("Address already in use")));
        EXPECT_TRUE(run.log.pages.isEmpty());
        EXPECT_TRUE(run.browser.opened.isEmpty());
    }
    {
        SignInRun run;
        run.loader.setHandler([](const HTTPRequest& request) {
            if (request.url.path() == u"/register")
                return FakeHTTPLoader::json(500, "{}");
            return FakeHTTPLoader::status(404);
        });
        EXPECT_EQ(std::get<OAuthError>(run.signIn(QStringLiteral("Notes"), std::nullopt)), OAuthError::failed(QStringLiteral("HTTP 500")));
        EXPECT_TRUE(run.log.pages.isEmpty());
        // Registration needs the port for its redirect address, so the listener is already running
        // when the server answers 500 and has to be stopped although no browser was opened.
        EXPECT_EQ(run.log.stops, 1);
    }
    {
        SignInRun run;
        run.loader.setHandler(tokenEndpoint(400));
        run.redirect = redirectWith(QStringLiteral("code=abc"));
        EXPECT_EQ(std::get<OAuthError>(run.signIn(QStringLiteral("Notes"), existingClient(7777))),
                  OAuthError::failed(QStringLiteral("HTTP 400")));
        // The browser is answered after the exchange, not on arrival of the code, so a failed
        // exchange must not show the signed-in message.
        EXPECT_EQ(run.log.pages, QStringList { unfinishedPage });
    }
}

TEST(ConnectorSignInTest, ThePageWrapsTheEscapedMessage)
{
    // Quotes stay as they are because the message stands in element text, not in an attribute; the
    // characters <, > and & are escaped.
    EXPECT_EQ(ConnectorSignIn::page(QStringLiteral("a \"b\" <c> & d")),
        QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>Velkin</title></head>"
                       "<body style=\"font-family:-apple-system,sans-serif;display:flex;height:90vh;align-items:center;"
                       "justify-content:center\"><p style=\"font-size:17px\">a \"b\" &lt;c&gt; &amp; d</p></body></html>"));
}

// Whole sign-ins through the real listener, loader and a browser that
// follows redirects, against the loopback authorization server.
class ConnectorSignInAgainstServerTest : public ::testing::Test {
protected:
    void SetUp() override { ensureCoreApplication(); }

    ConnectorSignIn::Result signIn(FakeAuthorizationServer& server, std::optional<OAuthClient> existing = {})
    {
        return signIn(server, m_browser, std::move(existing));
    }

    // Takes the browser as an argument for tests that need a fresh list of opened addresses for
    // each sign-in.
    ConnectorSignIn::Result signIn(FakeAuthorizationServer& server, FollowingBrowser& browser, std::optional<OAuthClient> existing = {})
    {
        ConnectorSignIn signIn({
            .oauth = MCPOAuth(m_loader),
            .makeListener = [this] { return std::make_unique<LoopbackListener>(LoopbackListener::Dependencies { m_sleeper }); },
            .browser = browser,
            .clock = m_clock,
        });
        return runAsync(signIn.run(server.mcpURL(), QStringLiteral("Notes"), std::nullopt, std::move(existing)), 10s);
    }

    // Stands still unless a test advances it, so expiry times can be compared exactly even though
    // the sockets and the listener's sleeper run in real time.
    FakeClock m_clock;
    SystemSleeper m_sleeper;
    NetworkLoader m_loader;
    FollowingBrowser m_browser;
};

TEST_F(ConnectorSignInAgainstServerTest, SignsInRefreshesAndIsRejectedOnceRevoked)
{
    FakeAuthorizationServer server;
    const auto result = signIn(server);
    // The streamed message is evaluated only when the assertion fails; std::get would throw on a
    // successful result.
    ASSERT_TRUE(std::holds_alternative<OAuthState>(result)) << std::get<OAuthError>(result).message().toStdString();
    const OAuthState state = std::get<OAuthState>(result);
    EXPECT_EQ(state.client->clientID, QStringLiteral("client-1"));
    EXPECT_EQ(state.client->scopes, QStringList { QStringLiteral("mcp:tools") });
    EXPECT_EQ(state.client->resource, server.mcpURL().toString());
    EXPECT_EQ(state.tokens->expiresAt, m_clock.now().addSecs(3600));
    // The sign-in can return before the browser has read its page, so the test waits for the page
    // to arrive.
    ASSERT_TRUE(runUntil([this] { return m_browser.page().has_value(); }));
    EXPECT_TRUE(m_browser.page()->contains("You're signed in to Notes. You can close this tab."));
    // The listener is closed once the sign-in is over.
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, quint16(state.client->port));
    EXPECT_FALSE(probe.waitForConnected(1000));

    // Tokens need renewing once less than a minute is left.
    m_clock.advance(3540s);
    // The token lasts 3600 seconds: after 3540 exactly 60 are left and it still counts as fresh;
    // one second later 59 are left and it is due.
    EXPECT_FALSE(MCPOAuth::needsRefresh(*state.tokens, m_clock.now()));
    m_clock.advance(1s);
    EXPECT_TRUE(MCPOAuth::needsRefresh(*state.tokens, m_clock.now()));
    const OAuthTokens renewed = runAsync(MCPOAuth(m_loader).refresh(*state.tokens, *state.client, m_clock.now()));
    EXPECT_NE(renewed.accessToken, state.tokens->accessToken);
    EXPECT_EQ(renewed.refreshToken, state.tokens->refreshToken);
    EXPECT_EQ(renewed.expiresAt, m_clock.now().addSecs(3600));

    server.revokeRefreshTokens();
    // Unlike a sign-in, which returns its OAuthError in the result, refresh throws it.
    try {
        runAsync(MCPOAuth(m_loader).refresh(renewed, *state.client, m_clock.now()));
        FAIL() << "expected the refresh to be rejected";
    } catch (const OAuthError& error) {
        EXPECT_EQ(error, OAuthError(OAuthError::Rejected {}));
    }

    // A second sign-in reuses the client registered by the first.
    const auto again = signIn(server, state.client);
    ASSERT_TRUE(std::holds_alternative<OAuthState>(again));
    EXPECT_EQ(std::get<OAuthState>(again).client, state.client);
    // Still 1 after two sign-ins. Reuse depends on the first listener having released the client's
    // port, since a taken port leads to a new registration.
    EXPECT_EQ(server.registrations(), 1);
}

TEST_F(ConnectorSignInAgainstServerTest, FindsTheFixedEndpointsWithoutMetadata)
{
    FakeAuthorizationServer server({ .metadata = false });
    const auto result = signIn(server);
    ASSERT_TRUE(std::holds_alternative<OAuthState>(result)) << std::get<OAuthError>(result).message().toStdString();
    EXPECT_EQ(std::get<OAuthState>(result).client->tokenEndpoint, QUrl(server.base() + QStringLiteral("/token")));
    // The scopes come from the metadata: the server that publishes it gave mcp:tools above, and
    // without it the list stays empty.
    EXPECT_TRUE(std::get<OAuthState>(result).client->scopes.isEmpty());
}

TEST_F(ConnectorSignInAgainstServerTest, EndsWithTheServersRefusals)
{
    const struct {
        const char* name;
        FakeAuthorizationServer::Options options;
        OAuthError error;
        // The first two refusals come before there is an address to open; the last two arrive in
        // the redirect, after the browser was sent out.
        bool browserOpened;
    } cases[] = {
        { "no PKCE", { .challengeMethods = R"(["plain"])" }, OAuthError(OAuthError::NoPKCE {}), false },
        { "registration refused", { .registrationStatus = 403 }, OAuthError::failed(QStringLiteral("HTTP 403")), false },
        { "wrong state", { .redirect = FakeAuthorizationServer::Redirect::WrongState }, OAuthError(OAuthError::StateMismatch {}), true },
        { "user declined", { .redirect = FakeAuthorizationServer::Redirect::Denied }, OAuthError(OAuthError::Cancelled {}), true },
    };
    for (const auto& test : cases) {
        FakeAuthorizationServer server(test.options);
        // A browser of its own for each case, because the opened addresses are counted from zero.
        FollowingBrowser browser;
        const auto result = signIn(server, browser);
        ASSERT_TRUE(std::holds_alternative<OAuthError>(result)) << test.name;
        EXPECT_EQ(std::get<OAuthError>(result), test.error) << test.name;
        EXPECT_EQ(browser.opened().size(), test.browserOpened ? 1 : 0) << test.name;
        if (test.browserOpened) {
            ASSERT_TRUE(runUntil([&browser] { return browser.page().has_value(); })) << test.name;
            EXPECT_TRUE(browser.page()->contains("Sign-in didn't finish. You can close this tab.")) << test.name;
        }
    }
}

} // namespace
} // namespace velkin
