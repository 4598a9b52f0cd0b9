/*
 * Runs the memory client against a fake server to check what each call sends and how each answer
 * comes back, as files or as a MemoryServerError. Both table tests script the fixture's server
 * first, run the call to its end with runAsync and then compare. The sample answer and the sample
 * files belong together: the tests expect the one to decode to the other, so they have to change
 * together.
 */
#include "Providers/MemoryClient.h"
#include "ServerFixture.h"

#include <functional>

namespace velkin {
namespace {

// The etag has no counterpart in the expected files, so decoding must pass over members it does
// not know.
const QByteArray filesAnswer = R"({"profile":"- likes tea","volatile":"- moving house","revision":42,"etag":"x"})";
const MemoryFiles files { QStringLiteral("- likes tea"), QStringLiteral("- moving house"), 42 };

class MemoryClientTest : public ServerFixture {
protected:
    MemoryClient client() const { return MemoryClient(transport); }
};

TEST_F(MemoryClientTest, EachCallSendsItsRequestAndReturnsTheFiles)
{
    // The two chats cover both values of the flag: true is sent as kind "wozzle", false as
    // "buddy". The second has no messages and must still send an empty array.
    const MemoryUpdateRequest update {
        .chats = {
            { QStringLiteral("Ledger"), true,
                { { MemorySpeaker::User, QStringLiteral("track rent") },
                    { MemorySpeaker::Assistant, QStringLiteral("On it") } } },
            { QStringLiteral("Tea chat"), false, {} },
        },
        .remembered = { { MemoryFile::Volatile, QStringLiteral("moving in July") } },
    };
    const struct {
        const char* name;
        // The client passed in is gone once the lambda has returned its task, so the task cannot
        // lean on that copy.
        std::function<QCoro::Task<MemoryFiles>(MemoryClient)> call;
        HTTPRequest request;
        QByteArray method;
        QString path;
        double timeout;
        QByteArray body; // empty: no body and no content type
    } cases[] = {
        { "fetch", [](MemoryClient c) { return c.fetch(); }, MemoryClient::fetchRequest(base()), "GET",
            QStringLiteral("/v1/me/memory"), 5, {} },
        { "save", [](MemoryClient c) { return c.save(QStringLiteral("p"), QStringLiteral("v"), 41); },
            MemoryClient::saveRequest(base(), QStringLiteral("p"), QStringLiteral("v"), 41), "PUT",
            QStringLiteral("/v1/me/memory"), 3, R"({"baseRevision":41,"profile":"p","volatile":"v"})" },
        { "remember",
            [](MemoryClient c) { return c.remember({ MemoryFile::Profile, QStringLiteral("likes tea") }); },
            MemoryClient::rememberRequest(base(), { MemoryFile::Profile, QStringLiteral("likes tea") }), "POST",
            QStringLiteral("/v1/memory/remember"), 5, R"({"file":"profile","line":"likes tea"})" },
        { "update", [&update](MemoryClient c) { return c.update(update); }, MemoryClient::updateRequest(base(), update),
            "POST", QStringLiteral("/v1/memory/update"), 40,
            canonical(R"({"chats":[
                {"title":"Ledger","kind":"wozzle","messages":[{"role":"user","text":"track rent"},
                                                             {"role":"assistant","text":"On it"}]},
                {"title":"Tea chat","kind":"buddy","messages":[]}],
              "remembered":[{"file":"volatile","line":"moving in July"}]})") },
        { "forget", [](MemoryClient c) { return c.forget(); }, MemoryClient::forgetRequest(base()), "DELETE",
            QStringLiteral("/v1/me/memory"), 5, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Method and timeout are read from the request the static builder makes. The timeout is
        // compared only here, as the checks on the received request cover method, path, content
        // type and body.
        EXPECT_EQ(c.request.method, c.method);
        EXPECT_EQ(c.request.timeout, c.timeout);
        server->answer(c.method, c.path, FakeAnswer::json(200, filesAnswer));

        EXPECT_EQ(runAsync(c.call(client())), files);

        const ReceivedRequest& received = server->last();
        EXPECT_EQ(received.method, c.method);
        EXPECT_EQ(received.path, c.path);
        if (c.body.isEmpty()) {
            EXPECT_TRUE(received.body.isEmpty());
            EXPECT_FALSE(received.hasHeader("Content-Type"));
        } else {
            EXPECT_EQ(received.header("Content-Type"), "application/json");
            // Only the received side is put into canonical form here, so a row's body must already
            // be in that form; the long update body gets there through canonical in the table.
            EXPECT_EQ(canonical(received.body), c.body);
        }
    }
}

// Needs no server, as the request is built but not sent. The text is compared as it stands,
// without canonical, so key order and spacing are fixed too.
TEST(MemoryClientRequestTest, EmptyUpdateSendsEmptyArrays)
{
    EXPECT_EQ(MemoryClient::updateRequest(QUrl(QStringLiteral("http://h/")), {}).body, R"({"chats":[],"remembered":[]})");
}

TEST_F(MemoryClientTest, AnswersMapToTheMemoryErrors)
{
    using Reason = MemoryServerError::Reason;
    // The status is judged before the error code: "memory_full" means Full with 409, but Limit
    // with 429. The code must match exactly, so "Memory_Full" falls back to Changed like any other
    // 409. A valid files body does not rescue a 500, and a success status without a usable body is
    // Rejected with that status, such as 204.
    const struct {
        const char* name;
        FakeAnswer answer;
        std::optional<Reason> reason; // nothing: the files are returned
    } cases[] = {
        { "created", FakeAnswer::json(201, filesAnswer), std::nullopt },
        { "revision missing", FakeAnswer::json(200, R"({"profile":"","volatile":""})"), MemoryServerError::Rejected { 200 } },
        { "revision as text", FakeAnswer::json(200, R"({"profile":"","volatile":"","revision":"3"})"),
            MemoryServerError::Rejected { 200 } },
        { "success without a body", FakeAnswer::empty(204), MemoryServerError::Rejected { 204 } },
        { "text that is not UTF-8", FakeAnswer::json(200, "{\"profile\":\"\xFF\",\"volatile\":\"\",\"revision\":3}"),
            MemoryServerError::Rejected { 200 } },
        { "full", FakeAnswer::json(409, R"({"error":"memory_full"})"), MemoryServerError::Full {} },
        { "full in other letters", FakeAnswer::json(409, R"({"error":"Memory_Full"})"), MemoryServerError::Changed {} },
        { "another conflict", FakeAnswer::json(409, R"({"error":"stale_revision"})"), MemoryServerError::Changed {} },
        { "conflict with a code that is not text", FakeAnswer::json(409, R"({"error":1})"), MemoryServerError::Changed {} },
        { "conflict without a body", FakeAnswer::empty(409), MemoryServerError::Changed {} },
        { "limit", FakeAnswer::json(429, R"({"error":"memory_full"})"), MemoryServerError::Limit {} },
        { "not found", FakeAnswer::json(404, "{}"), MemoryServerError::Rejected { 404 } },
        { "server error", FakeAnswer::json(500, filesAnswer), MemoryServerError::Rejected { 500 } },
        { "signed out", FakeAnswer::json(401, "{}"), MemoryServerError::SignedOut {} },
        { "not an HTTP answer", FakeAnswer { .raw = QByteArray("garbage\r\n\r\n") }, MemoryServerError::Unreachable {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer("GET", QStringLiteral("/v1/me/memory"), c.answer);
        // A row passes by returning the files with no reason set, or by throwing exactly its
        // reason. Catching inside the loop lets the remaining rows run after a mismatch.
        try {
            EXPECT_EQ(runAsync(client().fetch()), files);
            EXPECT_FALSE(c.reason) << "succeeded";
        } catch (const MemoryServerError& error) {
            EXPECT_EQ(std::optional(error.reason()), c.reason) << error.what();
        }
    }
}

} // namespace
} // namespace velkin
