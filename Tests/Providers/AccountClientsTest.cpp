/*
 * Runs the app, intro and profile clients against a local fake server and checks both ends of a
 * call: the request that arrived and the value or error that came out. A test registers an answer
 * for a method and path, runs the client's coroutine to its end, and then reads the last request
 * from the server, so these steps must keep that order. The failure test turns the exceptions into
 * short texts through endOf(), which lets one table cover all three clients.
 */
#include "Core/JSON/JSONText.h"
#include "HTTP/HTTPLoadError.h"
#include "Providers/AppClient.h"
#include "Providers/IntroClient.h"
#include "Providers/IntroConfigError.h"
#include "Providers/ProfileClient.h"
#include "Providers/ServerError.h"
#include "Providers/StatusCodeError.h"
#include "ServerFixture.h"

namespace velkin {
namespace {

// Two cues go in and the fetch test expects one to come out, so a cue of an unfamiliar kind costs
// that cue and not the whole config.
const QByteArray introAnswer
    = R"({"videoURL":"https://cdn.example.com/intro.mp4","cues":[{"at":2,"kind":"point"},{"at":1,"kind":"nope"}]})";

// How a call ended, in a form a table can hold: "ok", or the error's kind
// (with the status for a status error).
template<typename T>
std::string endOf(QCoro::Task<T> task)
{
    // Handlers are tried from top to bottom, so an error type that derives from another one must
    // stand above it. An exception that matches none of them leaves the function and fails the
    // test.
    try {
        // The value is dropped, since only the way the call ended counts here; the tests of the
        // values call runAsync themselves.
        runAsync(std::move(task), std::chrono::seconds(10));
        return "ok";
    } catch (const ServerError&) {
        // No field of the error is read, so any ServerError gives this text. The table below
        // expects it for the 401 answers alone.
        return "signed out";
    } catch (const ProfileError& error) {
        // The intro client reports a refused status with this type too: its 404 becomes
        // "ProfileError 404".
        return "ProfileError " + std::to_string(error.statusCode());
    } catch (const IntroConfigError&) {
        return "IntroConfigError";
    } catch (const JSONError&) {
        return "JSONError";
    } catch (const HTTPLoadError& error) {
        // Splits the load errors in two: BadResponse has its own text, and the remaining kinds
        // share the other one.
        return error.kind() == HTTPLoadError::Kind::BadResponse ? "bad response" : "load error";
    }
}

class AccountClientsTest : public ServerFixture {
protected:
    // Checks what arrived: method, path, bearer token and JSON body (none
    // and no content type when `body` is empty).
    void expectSent(const QByteArray& method, const QString& path, const QByteArray& body = {})
    {
        // The server hands out the most recent request, so this check has to run before the test
        // makes another call.
        const ReceivedRequest& sent = server->last();
        EXPECT_EQ(sent.method, method);
        EXPECT_EQ(sent.path, path);
        EXPECT_EQ(sent.header("Authorization"), "Bearer T");
        if (body.isEmpty()) {
            EXPECT_TRUE(sent.body.isEmpty());
            EXPECT_FALSE(sent.hasHeader("Content-Type"));
        } else {
            EXPECT_EQ(sent.header("Content-Type"), "application/json");
            // Parsed values are compared instead of bytes, so white space does not count, while
            // the order inside an array still does.
            EXPECT_EQ(JSONText::read(sent.body), JSONText::read(body));
        }
    }
};

TEST_F(AccountClientsTest, AppClientFetchesTheRelease)
{
    // The static builder makes the request without sending it, which lets the time-out be checked
    // apart from the server.
    EXPECT_EQ(AppClient::request(base()).timeout, 10);
    server->answer(
        "GET", QStringLiteral("/v1/app"), FakeAnswer::json(200, R"({"latestVersion":"2.1","latestBuild":12})"));
    EXPECT_EQ(runAsync(AppClient(transport).fetch()),
        (AppRelease { .latestVersion = QStringLiteral("2.1"), .latestBuild = 12 }));
    expectSent("GET", QStringLiteral("/v1/app"));
}

TEST_F(AccountClientsTest, IntroClientFetchesTheVideoConfig)
{
    EXPECT_EQ(IntroClient::introRequest(base()).timeout, 3);
    server->answer("GET", QStringLiteral("/v1/intro"), FakeAnswer::json(200, introAnswer));
    const IntroVideoConfig config = runAsync(IntroClient(transport).fetchIntro());
    // The expected value comes from the decoder itself, so this shows that the client hands on the
    // body unchanged. The cue count on the next line adds a fixed number that does not depend on
    // the decoder.
    EXPECT_EQ(config, *IntroVideoConfig::decode(introAnswer));
    EXPECT_EQ(config.cues().size(), 1);
    expectSent("GET", QStringLiteral("/v1/intro"));
}

TEST_F(AccountClientsTest, ProfileClientSendsAttributionAndNotes)
{
    const ProfileClient client(transport);
    EXPECT_EQ(ProfileClient::attributionRequest(base(), AttributionSource::XTwitter).timeout, 3);
    EXPECT_EQ(ProfileClient::notesRequest(base()).timeout, 3);
    EXPECT_EQ(ProfileClient::saveNotesRequest(base(), {}).timeout, 5);

    server->answer("POST", QStringLiteral("/v1/me/attribution"), FakeAnswer::empty(204));
    runAsync(client.sendAttribution(AttributionSource::XTwitter));
    expectSent("POST", QStringLiteral("/v1/me/attribution"), R"({"source":"x-twitter"})");

    // The unknown member x must not disturb the reading of the notes.
    server->answer(
        "GET", QStringLiteral("/v1/me/notes"), FakeAnswer::json(200, R"({"notes":["likes tea","b"],"x":1})"));
    EXPECT_EQ(runAsync(client.fetchNotes()), (QStringList { QStringLiteral("likes tea"), QStringLiteral("b") }));
    expectSent("GET", QStringLiteral("/v1/me/notes"));
    // An empty list is a valid answer, unlike a missing one: the failure table expects a JSONError
    // for an object without notes.
    server->answer("GET", QStringLiteral("/v1/me/notes"), FakeAnswer::json(200, R"({"notes":[]})"));
    EXPECT_EQ(runAsync(client.fetchNotes()), QStringList());

    // The answer holds no notes and the save must succeed all the same.
    server->answer("PUT", QStringLiteral("/v1/me/notes"), FakeAnswer::json(200, R"({"ignored":true})"));
    // The notes are out of alphabetical order to show that they are sent as given and not sorted.
    runAsync(client.saveNotes({ QStringLiteral("z first"), QStringLiteral("a second") }));
    expectSent("PUT", QStringLiteral("/v1/me/notes"), R"({"notes":["z first","a second"]})");
    // The PUT answer registered above serves this call as well. An empty list must go out as an
    // empty array, not as a missing member.
    runAsync(client.saveNotes({}));
    expectSent("PUT", QStringLiteral("/v1/me/notes"), R"({"notes":[]})");
}

TEST_F(AccountClientsTest, FailureMappings)
{
    // These lambdas start a fresh call when they run, not when they are stored in the table, so
    // the answer of a case can be registered first.
    const auto app = [this] { return endOf(AppClient(transport).fetch()); };
    const auto intro = [this] { return endOf(IntroClient(transport).fetchIntro()); };
    const auto notes = [this] { return endOf(ProfileClient(transport).fetchNotes()); };
    const auto attribution
        = [this] { return endOf(ProfileClient(transport).sendAttribution(AttributionSource::Friend)); };
    const auto save = [this] { return endOf(ProfileClient(transport).saveNotes({ QStringLiteral("n") })); };

    struct Case {
        const char* name;
        std::function<std::string()> call;
        QByteArray method;
        const char* path;
        FakeAnswer answer;
        std::string expected;
    };
    // The clients differ in what they accept: the app client refuses a 201, while attribution
    // takes a 201 whose body is not even JSON. The status is judged before the body, as "notes
    // 500" shows: its body is valid, yet the result is "ProfileError 500" and not a list. With
    // status 200 an unusable body gives each reading client its own error: "bad response",
    // IntroConfigError or JSONError.
    const Case cases[] = {
        { "app 201 with a valid body", app, "GET", "/v1/app", FakeAnswer::json(201, "{}"), "bad response" },
        { "app 204", app, "GET", "/v1/app", FakeAnswer::empty(204), "bad response" },
        { "app 200 array", app, "GET", "/v1/app", FakeAnswer::json(200, "[]"), "bad response" },
        { "app 200 not JSON", app, "GET", "/v1/app", FakeAnswer::json(200, "<html>"), "bad response" },
        { "app 500", app, "GET", "/v1/app", FakeAnswer::json(500, "{}"), "bad response" },
        { "app 401", app, "GET", "/v1/app", FakeAnswer::json(401, "{}"), "signed out" },
        { "intro 404", intro, "GET", "/v1/intro", FakeAnswer::json(404, introAnswer), "ProfileError 404" },
        { "intro 200 array", intro, "GET", "/v1/intro", FakeAnswer::json(200, "[]"), "IntroConfigError" },
        { "intro 200 without video", intro, "GET", "/v1/intro", FakeAnswer::json(200, R"({"cues":[]})"),
            "IntroConfigError" },
        { "intro 401", intro, "GET", "/v1/intro", FakeAnswer::json(401, "{}"), "signed out" },
        { "notes 500", notes, "GET", "/v1/me/notes", FakeAnswer::json(500, R"({"notes":[]})"), "ProfileError 500" },
        { "notes 200 empty object", notes, "GET", "/v1/me/notes", FakeAnswer::json(200, "{}"), "JSONError" },
        { "notes 200 not strings", notes, "GET", "/v1/me/notes", FakeAnswer::json(200, R"({"notes":[1]})"),
            "JSONError" },
        { "notes 200 not JSON", notes, "GET", "/v1/me/notes", FakeAnswer::json(200, "notes"), "JSONError" },
        { "notes 401", notes, "GET", "/v1/me/notes", FakeAnswer::json(401, "{}"), "signed out" },
        { "attribution 400", attribution, "POST", "/v1/me/attribution", FakeAnswer::json(400, "{}"),
            "ProfileError 400" },
        { "attribution 201 with any body", attribution, "POST", "/v1/me/attribution",
            FakeAnswer::json(201, "not json"), "ok" },
        { "save 503", save, "PUT", "/v1/me/notes", FakeAnswer::empty(503), "ProfileError 503" },
        { "save 401", save, "PUT", "/v1/me/notes", FakeAnswer::json(401, "{}"), "signed out" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases share their paths, so each one replaces the answer of the case before it and must
        // do so before the call starts.
        server->answer(c.method, QString::fromUtf8(c.path), c.answer);
        EXPECT_EQ(c.call(), c.expected);
    }
}

} // namespace
} // namespace velkin
