/*
 * Text and a list of words go out as JSON for cleanup, and the cleaned text comes back with a
 * flag. The tests script an answer for the cleanup path, then run the client's task to its result
 * or its exception. The static request builder is also called directly, which needs no server, to
 * read the body and the timeout.
 */
#include "Providers/DictationClient.h"
#include "Providers/DictationClientError.h"
#include "Providers/ServerError.h"
#include "ServerFixture.h"

namespace velkin {
namespace {

class DictationClientTest : public ServerFixture {
protected:
    DictationClient client() const { return DictationClient(transport); }

    void answerCleanup(FakeAnswer answer)
    {
        server->answer("POST", QStringLiteral("/v1/dictation/cleanup"), std::move(answer));
    }
};

TEST_F(DictationClientTest, SendsTheTextAndWordsAndGivesTheCleanedText)
{
    // The extra "model" key must not disturb the decoding.
    answerCleanup(FakeAnswer::json(200, R"({"text":"Meet Siobhan at noon.","cleaned":true,"model":"x"})"));
    const DictationCleanup cleanup = runAsync(
        client().cleanUp(QStringLiteral("meet shivaun at noon"), { QStringLiteral("Siobhan"), QStringLiteral("C++") }));
    EXPECT_EQ(cleanup, (DictationCleanup { QStringLiteral("Meet Siobhan at noon."), true }));
    EXPECT_EQ(server->last().method, "POST");
    EXPECT_EQ(server->last().header("Content-Type"), "application/json");
    EXPECT_EQ(server->last().header("Authorization"), "Bearer T");
    EXPECT_EQ(canonical(server->last().body), canonical(R"({"text":"meet shivaun at noon","words":["Siobhan","C++"]})"));

    // Empty text and an empty list are still written out as "" and [], so both keys are present in
    // the body.
    EXPECT_EQ(DictationClient::request(base(), QString(), {}).body, R"({"text":"","words":[]})");
    EXPECT_EQ(DictationClient::request(base(), QString(), {}).timeout, 40);
}

TEST_F(DictationClientTest, AnUnusableAnswerFailsWithItsStatus)
{
    struct Case {
        const char* name;
        FakeAnswer answer;
        int status;
    };
    // A 2xx status is not enough: the flag must be there and be a Boolean. The 500 has a usable
    // body and fails on its status alone.
    const Case cases[] = {
        { "no cleaned flag", FakeAnswer::json(200, R"({"text":"hi"})"), 200 },
        { "cleaned as text", FakeAnswer::json(201, R"({"text":"hi","cleaned":"yes"})"), 201 },
        { "not JSON", FakeAnswer::json(200, "hi"), 200 },
        { "refused", FakeAnswer::json(500, R"({"text":"hi","cleaned":false})"), 500 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerCleanup(c.answer);
        const auto error = thrownBy<DictationClientError>(client().cleanUp(QStringLiteral("hi"), {}));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->statusCode(), c.status);
        EXPECT_EQ(error->message(), QStringLiteral("The server answered %1 for a dictation").arg(c.status));
    }

    // A 401 takes another way: a ServerError, with the sign-out callback run once.
    answerCleanup(FakeAnswer::empty(401));
    EXPECT_TRUE(thrownBy<ServerError>(client().cleanUp(QStringLiteral("hi"), {})));
    EXPECT_EQ(signedOutCalls, 1);
}

} // namespace
} // namespace velkin
