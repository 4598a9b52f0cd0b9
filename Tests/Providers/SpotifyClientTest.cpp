/*
 * Runs Spotify searches against the fixture's fake server and checks the request sent, the item
 * read back and the reason given on failure. A test first registers an answer for the search path,
 * then lets a client built on the shared transport search, and then looks at the result or at the
 * last request the server saw. Tests that concern the request body alone build it with
 * searchRequest and skip the server.
 */
#include "Core/JSON/JSONText.h"
#include "Core/Spotify/SpotifySearchError.h"
#include "Providers/SpotifyClient.h"
#include "ServerFixture.h"

namespace velkin {
namespace {

const QString spotifySearchPath = QStringLiteral("/v1/spotify/search");
// The part after the last colon has 22 characters; the mapping test below shows that 21 or 23 are
// refused.
const QString validTrack = QStringLiteral("spotify:track:4uLU6hMCjMI75M1A2tKUQC");

class SpotifyClientTest : public ServerFixture {
protected:
    SpotifyClient client(std::optional<QString> market = QStringLiteral("DE")) const
    {
        return SpotifyClient(transport, std::move(market));
    }

    static JSONValue body(const HTTPRequest& request) { return JSONText::read(request.body); }

    // Runs a search that should fail and gives its reason. Without a SpotifySearchError the result
    // is empty, which equals no Reason, so an unexpected success fails the caller's comparison.
    std::optional<SpotifySearchError::Reason> failure(std::optional<QString> market = QStringLiteral("DE"))
    {
        const auto error = thrownBy<SpotifySearchError>(client(std::move(market)).search(QStringLiteral("q"), SpotifyKind::Track));
        return error ? std::optional(error->reason()) : std::nullopt;
    }
};

TEST_F(SpotifyClientTest, SearchSendsQueryKindAndMarketAndGivesTheItem)
{
    server->answer("POST", spotifySearchPath, FakeAnswer::json(200, R"({
        "item": {"uri": "spotify:playlist:37i9dQZF1DXc8kgYqQLMfH", "name": "Lofi Beats", "by": "Someone",
                 "image": "ignored"},
        "alternatives": []
    })"));

    const auto item = runAsync(client().search(QStringLiteral("  Lo-Fi Beats "), SpotifyKind::Playlist));
    EXPECT_EQ(item, (SpotifyItem { QStringLiteral("spotify:playlist:37i9dQZF1DXc8kgYqQLMfH"),
                        QStringLiteral("Lofi Beats"), QStringLiteral("Someone") }));
    EXPECT_EQ(server->last().method, "POST");
    EXPECT_EQ(server->last().path, spotifySearchPath);
    EXPECT_EQ(server->last().header("Content-Type"), "application/json");
    EXPECT_EQ(server->last().header("Authorization"), "Bearer T");
    // The query goes out with its outer spaces and capitals untouched. Both sides pass through
    // JSONText::write, so the layout of the body does not matter.
    EXPECT_EQ(JSONText::write(JSONText::read(server->last().body)),
        JSONText::write(JSONValue::object({ { QStringLiteral("query"), "  Lo-Fi Beats " },
            { QStringLiteral("kind"), "playlist" }, { QStringLiteral("market"), "DE" } })));
    // The timeout is not part of what the server receives, so it is read from a request built
    // directly.
    EXPECT_EQ(SpotifyClient::searchRequest(base(), QStringLiteral("q"), SpotifyKind::Track, std::nullopt).timeout, 8);
}

TEST_F(SpotifyClientTest, EveryKindTravelsByItsName)
{
    const std::pair<SpotifyKind, const char*> names[] = {
        { SpotifyKind::Track, "track" },
        { SpotifyKind::Album, "album" },
        { SpotifyKind::Artist, "artist" },
        { SpotifyKind::Playlist, "playlist" },
    };
    for (const auto& [kind, name] : names) {
        const auto request = SpotifyClient::searchRequest(base(), QStringLiteral("q"), kind, std::nullopt);
        EXPECT_EQ(*body(request).member(u"kind"), JSONValue(name)) << name;
    }
}

TEST_F(SpotifyClientTest, OnlyATwoLetterUpperCaseMarketIsSent)
{
    struct Case {
        std::optional<QString> market;
        bool sent;
    };
    // Letters outside A to Z do not count, even upper-case ones such as É. A market that is
    // present but empty is treated like an absent one.
    const Case cases[] = {
        { QStringLiteral("DE"), true },
        { QStringLiteral("US"), true },
        { QStringLiteral("de"), false },
        { QStringLiteral("De"), false },
        { QStringLiteral("DEU"), false },
        { QStringLiteral("419"), false },
        { QStringLiteral("D"), false },
        { QString(), false },
        { QString::fromUtf8("ÉS"), false },
        { std::nullopt, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market.value_or(QStringLiteral("(absent)")).toStdString());
        const JSONValue sent = body(SpotifyClient::searchRequest(base(), QStringLiteral("q"), SpotifyKind::Album, c.market));
        // A null pointer means that the key is missing, which tells an omitted market from one
        // sent as null. The query is checked as well, to show that a refused market does not stop
        // the request.
        const JSONValue* market = sent.member(u"market");
        if (c.sent)
            EXPECT_EQ(market ? *market : JSONValue(), JSONValue(*c.market));
        else
            EXPECT_EQ(market, nullptr);
        EXPECT_EQ(*sent.member(u"query"), "q");
    }
}

TEST_F(SpotifyClientTest, AnswerMapping)
{
    const QByteArray track = validTrack.toUtf8();
    struct Case {
        const char* name;
        QByteArray body;
        // Nothing: the search fails.
        std::optional<std::optional<SpotifyItem>> expected;
    };
    // The optional has two layers. The first two cases hold an inner optional without an item: the
    // search succeeds and finds nothing. A bare std::nullopt empties the outer layer and means
    // failure, hence the spelled-out std::optional<SpotifyItem>(). In the line feed case \n is a
    // JSON escape, so the decoded address really ends in a line feed, which a pattern ending in $
    // could let through.
    const Case cases[] = {
        { "empty object", "{}", std::optional<SpotifyItem>() },
        { "null item", R"({"item": null})", std::optional<SpotifyItem>() },
        { "without by", R"({"item": {"uri": ")" + track + R"(", "name": "Song"}})",
            SpotifyItem { validTrack, QStringLiteral("Song"), std::nullopt } },
        { "by null", R"({"item": {"uri": ")" + track + R"(", "name": "Song", "by": null}})",
            SpotifyItem { validTrack, QStringLiteral("Song"), std::nullopt } },
        { "21 characters", R"({"item": {"uri": "spotify:track:4uLU6hMCjMI75M1A2tKUQ", "name": "Song"}})", std::nullopt },
        { "23 characters", R"({"item": {"uri": "spotify:track:4uLU6hMCjMI75M1A2tKUQCC", "name": "Song"}})", std::nullopt },
        { "another kind", R"({"item": {"uri": "spotify:show:4uLU6hMCjMI75M1A2tKUQC", "name": "Song"}})", std::nullopt },
        { "web link", R"({"item": {"uri": "https://open.spotify.com/track/4uLU6hMCjMI75M1A2tKUQC", "name": "Song"}})",
            std::nullopt },
        { "trailing line feed", R"({"item": {"uri": ")" + track + R"(\n", "name": "Song"}})", std::nullopt },
        { "without name", R"({"item": {"uri": ")" + track + R"("}})", std::nullopt },
        { "by not text", R"({"item": {"uri": ")" + track + R"(", "name": "Song", "by": 3}})", std::nullopt },
        { "item not an object", R"({"item": ")" + track + R"("})", std::nullopt },
        { "not JSON", "item", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer("POST", spotifySearchPath, FakeAnswer::json(200, c.body));
        if (c.expected)
            EXPECT_EQ(runAsync(client().search(QStringLiteral("q"), SpotifyKind::Track)), *c.expected);
        else
            EXPECT_EQ(failure(), SpotifySearchError::Reason::Failed);
    }
}

TEST_F(SpotifyClientTest, StatusesAndTransportFailures)
{
    using Reason = SpotifySearchError::Reason;
    // A usable item, so that a failure in the cases carrying it can come from the status alone.
    const QByteArray item = R"({"item": {"uri": ")" + validTrack.toUtf8() + R"(", "name": "Song"}})";
    struct Case {
        const char* name;
        FakeAnswer answer;
        Reason expected;
    };
    // For 503 the body makes no difference: an item and plain text both give Unavailable. A 201
    // fails even with a usable item, so success statuses other than 200 are not taken as answers.
    const Case cases[] = {
        { "503 with an item", FakeAnswer::json(503, item), Reason::Unavailable },
        { "503 not JSON", FakeAnswer::json(503, "busy"), Reason::Unavailable },
        { "201", FakeAnswer::json(201, item), Reason::Failed },
        { "204", FakeAnswer::empty(204), Reason::Failed },
        { "404", FakeAnswer::json(404, item), Reason::Failed },
        { "500", FakeAnswer::empty(500), Reason::Failed },
        { "401 is not a signed-out error here", FakeAnswer::empty(401), Reason::Failed },
        { "not an HTTP answer", FakeAnswer { .raw = QByteArray("SSH-2.0-nothing\r\n\r\n") }, Reason::Failed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer("POST", spotifySearchPath, c.answer);
        // The counter belongs to the fixture and would otherwise carry the 401 case's call over
        // into the next case.
        signedOutCalls = 0;
        EXPECT_EQ(failure(), c.expected);
        // The caller sees a 401 as an ordinary failure, yet the signed-out callback must still
        // run, exactly once.
        EXPECT_EQ(signedOutCalls, c.answer.status == 401 ? 1 : 0);
    }
}

} // namespace
} // namespace velkin
