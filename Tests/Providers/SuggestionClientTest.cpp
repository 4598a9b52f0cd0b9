/*
 * Exercises the three suggestion calls, which fetch a batch of cards, revise one card and ask for
 * the next research step, against the fixture's fake server. Each round trip registers an answer
 * for a path, runs the call to its end, then compares the result and the body the server received.
 * Bodies are compared through canonical(), so the expected JSON can be laid out freely. Further
 * tables cover how statuses and malformed answers turn into empty results or an AgentServerError,
 * and which card sources survive reading and writing.
 */
#include "Core/JSON/JSONText.h"
#include "Providers/SuggestionClient.h"
#include "ServerFixture.h"

#include <QTimeZone>

namespace velkin {
namespace {

// The 250 milliseconds are there on purpose: the expected bodies hold whole seconds, so a fraction
// that leaked into the text would be noticed. The date falls in summer time for both zones used
// below.
QDateTime utc(int hour, int minute)
{
    return QDateTime(QDate(2025, 6, 2), QTime(hour, minute, 0, 250), QTimeZone::utc());
}

// Two hours ahead of UTC on the test date, so 22:15 UTC on 2 June must be written as 00:15 on 3
// June. A conversion that changed the hour but not the day would fail.
const QTimeZone berlin("Europe/Berlin");

class SuggestionClientTest : public ServerFixture {
protected:
    SuggestionClient client() const { return SuggestionClient(transport); }
};

TEST_F(SuggestionClientTest, SuggestionsSendTheContextAndKeepTheCardsInOrder)
{
    // The lists pair a full entry with a sparse one: a wozzle with and without recent results, an
    // answer with and without a reason, a find with and without a link. One request thus covers
    // both the written and the omitted form of the optional members.
    const SuggestionRequest request {
        .wozzles = {
            { QUuid::createUuid(), QStringLiteral("Ledger"), QStringLiteral("Spending"),
                { { QStringLiteral("Sum up May"), QStringLiteral("Spent 10% less"), utc(6, 30) } } },
            { QUuid::createUuid(), QStringLiteral("Scout"), QStringLiteral("Skills"), {} },
        },
        .answered = {
            { QStringLiteral("Ledger"), QStringLiteral("Cancel gym"), AnsweredSuggestion::Answer::No,
                QStringLiteral("I go twice a week"), utc(7, 0) },
            { QStringLiteral("Scout"), QStringLiteral("Learn SQL"), AnsweredSuggestion::Answer::Seen, std::nullopt,
                utc(7, 5) },
        },
        .localTime = utc(22, 15),
        .timeZone = berlin,
        .found = {
            { QStringLiteral("gmail"), QStringLiteral("Invoice"), QStringLiteral("Due Friday"),
                QUrl(QStringLiteral("https://mail.example/1")) },
            { QStringLiteral("notion"), QStringLiteral("Plan"), QStringLiteral("Draft"), std::nullopt },
        },
    };
    // Built a second time without sending, because the timeout does not show in what the server
    // receives.
    const HTTPRequest built = SuggestionClient::suggestionsRequest(base(), request);
    EXPECT_EQ(built.timeout, 60);
    server->answer("POST", QStringLiteral("/v1/suggestions"), FakeAnswer::json(200, R"({"suggestions":[
        {"wozzle":"Ledger","title":"Cancel Netflix","body":"Unused for 3 months","task":"Cancel it","extra":1},
        {"wozzle":"Scout","title":"SQL course","body":"Free this week","task":"Sign me up",
         "source":{"title":"Course page","url":"https://learn.example/sql"}}]})"));

    const QList<SuggestionCard> cards = runAsync(client().suggestions(request));

    EXPECT_EQ(server->last().method, "POST");
    EXPECT_EQ(server->last().path, QStringLiteral("/v1/suggestions"));
    EXPECT_EQ(server->last().header("Content-Type"), "application/json");
    // Dates in the request's zone (summer time: +02:00), whole seconds; no
    // chat identifier, no answer time, no null reason or url.
    EXPECT_EQ(canonical(server->last().body),
        canonical(R"({
        "wozzles":[{"name":"Ledger","job":"Spending",
                    "recent":[{"task":"Sum up May","result":"Spent 10% less","at":"2025-06-02T08:30:00+02:00"}]},
                   {"name":"Scout","job":"Skills","recent":[]}],
        "answered":[{"wozzle":"Ledger","title":"Cancel gym","answer":"no","reason":"I go twice a week"},
                    {"wozzle":"Scout","title":"Learn SQL","answer":"seen"}],
        "localTime":"2025-06-03T00:15:00+02:00",
        "found":[{"app":"gmail","title":"Invoice","detail":"Due Friday","url":"https://mail.example/1"},
                 {"app":"notion","title":"Plan","detail":"Draft"}]})"));
    // The unknown "extra" key in the first card is ignored, and a card without a source is still
    // complete. The second source has a link but no app, so its app and detail stay empty.
    const QList<SuggestionCard> expected {
        { QStringLiteral("Ledger"), QStringLiteral("Cancel Netflix"), QStringLiteral("Unused for 3 months"),
            QStringLiteral("Cancel it"), std::nullopt },
        { QStringLiteral("Scout"), QStringLiteral("SQL course"), QStringLiteral("Free this week"),
            QStringLiteral("Sign me up"),
            SuggestionSource { QStringLiteral("Course page"), QUrl(QStringLiteral("https://learn.example/sql")) } },
    };
    EXPECT_EQ(cards, expected);
}

TEST_F(SuggestionClientTest, ReviseSendsTheCardTheChangeAndTheAgent)
{
    // Empty arguments will do, as the timeout does not depend on the card.
    EXPECT_EQ(SuggestionClient::reviseRequest(base(), {}, {}, {}).timeout, 30);
    // The source has an app but no detail. The body expected below carries "detail":"" for it,
    // while the missing link is left out altogether.
    const SuggestionCard card { QStringLiteral("Ledger"), QStringLiteral("Cancel Netflix"), QStringLiteral("Unused"),
        QStringLiteral("Cancel it"),
        SuggestionSource { QStringLiteral("Statement"), std::nullopt, QStringLiteral("bank"), std::nullopt } };
    server->answer("POST", QStringLiteral("/v1/suggestions/revise"), FakeAnswer::json(200, R"({"card":
        {"wozzle":"Ledger","title":"Pause Netflix","body":"Unused","task":"Pause it",
         "source":{"title":"Statement","app":"bank","detail":"May"}}})"));

    // The third member, "Daily at 08:00", must not reach the server: the expected wozzle object
    // has just a name and a job.
    const auto revised = runAsync(client().revise(card, QStringLiteral("pause instead"),
        { QStringLiteral("Ledger"), QStringLiteral("Spending"), { QStringLiteral("Daily at 08:00") } }));

    EXPECT_EQ(server->last().path, QStringLiteral("/v1/suggestions/revise"));
    EXPECT_EQ(server->last().header("Content-Type"), "application/json");
    EXPECT_EQ(canonical(server->last().body),
        canonical(R"({"change":"pause instead","wozzle":{"name":"Ledger","job":"Spending"},
        "card":{"wozzle":"Ledger","title":"Cancel Netflix","body":"Unused","task":"Cancel it",
                "source":{"title":"Statement","app":"bank","detail":""}}})"));
    // The answer's card is taken whole, so the detail "May" comes from the server although the
    // card sent had none.
    const SuggestionCard expected { QStringLiteral("Ledger"), QStringLiteral("Pause Netflix"), QStringLiteral("Unused"),
        QStringLiteral("Pause it"),
        SuggestionSource { QStringLiteral("Statement"), std::nullopt, QStringLiteral("bank"), QStringLiteral("May") } };
    EXPECT_EQ(revised, expected);
}

TEST(SuggestionClientRequestTest, RevisedCardSendsAppAndDetailTogether)
{
    const QUrl page(QStringLiteral("https://news.example/a?b=c"));
    // The app decides whether a detail is sent. Without an app the detail is dropped, as with
    // "ignored"; with an app it is always written in these cases, as an empty string if there is
    // none. The link is independent of both.
    const struct {
        const char* name;
        std::optional<SuggestionSource> source;
        QByteArray sent; // the "source" member, or nothing
    } cases[] = {
        { "no source", std::nullopt, {} },
        { "web page", SuggestionSource { QStringLiteral("Story"), page, std::nullopt, QStringLiteral("ignored") },
            R"({"title":"Story","url":"https://news.example/a?b=c"})" },
        { "app with detail", SuggestionSource { QStringLiteral("Doc"), page, QStringLiteral("drive"), QStringLiteral("v2") },
            R"({"app":"drive","detail":"v2","title":"Doc","url":"https://news.example/a?b=c"})" },
        { "app without detail", SuggestionSource { QStringLiteral("Doc"), std::nullopt, QStringLiteral("drive"), std::nullopt },
            R"({"app":"drive","detail":"","title":"Doc"})" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SuggestionCard card { QStringLiteral("W"), QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("K"),
            c.source };
        const JSONValue body = JSONText::read(SuggestionClient::reviseRequest(QUrl(QStringLiteral("http://h/")), card,
            QStringLiteral("c"), {}).body);
        // A source that was left out gives a null pointer, which becomes empty bytes and matches
        // the {} of the first case. Otherwise the text must match byte for byte, so the expected
        // strings have no spaces and their keys stand in alphabetical order, as JSONText::write
        // puts them.
        const JSONValue* source = body.member(u"card")->member(u"source");
        EXPECT_EQ(source ? JSONText::write(*source) : QByteArray(), c.sent);
    }
}

TEST_F(SuggestionClientTest, ResearchSendsWhatWasDoneAndReadsTheNextStep)
{
    // Some of this is to be held back: the strings "Work" and "Home" and the "Daily at 08:00"
    // entry do not appear in the expected body. A step travels together with its result. In New
    // York 09:00 UTC is 05:00 with the offset -04:00.
    const ResearchRequest request {
        .apps = { { QStringLiteral("gmail"), QStringLiteral("Gmail"), { QStringLiteral("Work"), QStringLiteral("Home") } } },
        .wozzles = { { QStringLiteral("Ledger"), QStringLiteral("Spending"), { QStringLiteral("Daily at 08:00") } } },
        .steps = { { ResearchStep { ResearchStep::Find { QStringLiteral("gmail"), QStringLiteral("invoices") } },
            QStringLiteral("2 actions") } },
        .localTime = utc(9, 0),
        .timeZone = QTimeZone("America/New_York"),
    };
    EXPECT_EQ(SuggestionClient::researchRequest(base(), request).timeout, 30);
    // The "note" beside the step is ignored. The arguments object becomes the map of values in the
    // Run step.
    server->answer("POST", QStringLiteral("/v1/suggestions/research"),
        FakeAnswer::json(200, R"({"step":{"run":{"action":"GMAIL_SEARCH","arguments":{"q":"invoice"}}},"note":"x"})"));

    const auto step = runAsync(client().research(request));

    EXPECT_EQ(server->last().path, QStringLiteral("/v1/suggestions/research"));
    EXPECT_EQ(server->last().header("Content-Type"), "application/json");
    EXPECT_EQ(canonical(server->last().body),
        canonical(R"({"apps":[{"slug":"gmail","name":"Gmail"}],"wozzles":[{"name":"Ledger","job":"Spending"}],
        "steps":[{"step":{"find":{"app":"gmail","query":"invoices"}},"result":"2 actions"}],
        "localTime":"2025-06-02T05:00:00-04:00"})"));
    const ResearchStep expected { ResearchStep::Run { QStringLiteral("GMAIL_SEARCH"),
        { { QStringLiteral("q"), JSONValue(QStringLiteral("invoice")) } } } };
    EXPECT_EQ(step, expected);
}

TEST_F(SuggestionClientTest, AnswersMapToResultsOrAgentServerErrors)
{
    // The order matters: the loop below uses the value as an index into its list of paths, so a
    // new call needs its path at the same position.
    enum class Call { Suggestions, Revise, Research };
    // The same answer can mean different things for different calls. A 404 ends research quietly
    // but is an error for a revision, and {} is fine for a revision or research but not for a
    // batch, whose key must be present and not null. One faulty card rejects the whole batch, even
    // next to a complete one. Rejected carries the HTTP status, which is 200 when the body was at
    // fault.
    const struct {
        const char* name;
        Call call;
        FakeAnswer answer;
        // Nothing: the call succeeds with no card, no step or an empty batch.
        std::optional<AgentServerError::Reason> reason;
    } cases[] = {
        { "empty batch", Call::Suggestions, FakeAnswer::json(200, R"({"suggestions":[]})"), std::nullopt },
        { "batch without its key", Call::Suggestions, FakeAnswer::json(200, "{}"), AgentServerError::Rejected { 200 } },
        { "batch with a null key", Call::Suggestions, FakeAnswer::json(200, R"({"suggestions":null})"),
            AgentServerError::Rejected { 200 } },
        { "batch created", Call::Suggestions, FakeAnswer::json(201, R"({"suggestions":[]})"),
            AgentServerError::Rejected { 201 } },
        { "one card without a task", Call::Suggestions,
            FakeAnswer::json(200, R"({"suggestions":[{"wozzle":"a","title":"b","body":"c","task":"d"},
                {"wozzle":"a","title":"b","body":"c"}]})"),
            AgentServerError::Rejected { 200 } },
        { "source url of the wrong type", Call::Suggestions,
            FakeAnswer::json(200, R"({"suggestions":[{"wozzle":"a","title":"b","body":"c","task":"d",
                "source":{"title":"t","url":5}}]})"),
            AgentServerError::Rejected { 200 } },
        { "batch signed out", Call::Suggestions, FakeAnswer::json(401, "{}"), AgentServerError::SignedOut {} },
        { "null card", Call::Revise, FakeAnswer::json(200, R"({"card":null})"), std::nullopt },
        { "no card", Call::Revise, FakeAnswer::json(200, "{}"), std::nullopt },
        { "card without a task", Call::Revise,
            FakeAnswer::json(200, R"({"card":{"wozzle":"a","title":"b","body":"c"}})"), AgentServerError::Rejected { 200 } },
        { "revision not found", Call::Revise, FakeAnswer::json(404, "{}"), AgentServerError::Rejected { 404 } },
        { "revision not HTTP", Call::Revise, FakeAnswer { .raw = QByteArray("garbage\r\n\r\n") },
            AgentServerError::Unreachable {} },
        { "research over", Call::Research, FakeAnswer::json(404, "{}"), std::nullopt },
        { "research without a step", Call::Research, FakeAnswer::json(200, "{}"), std::nullopt },
        { "unknown step", Call::Research, FakeAnswer::json(200, R"({"step":{"sleep":{}}})"), std::nullopt },
        { "research array", Call::Research, FakeAnswer::json(200, "[]"), AgentServerError::Rejected { 200 } },
        { "research not JSON", Call::Research, FakeAnswer::json(200, "step"), AgentServerError::Rejected { 200 } },
        { "research server error", Call::Research, FakeAnswer::json(500, "{}"), AgentServerError::Rejected { 500 } },
        { "research signed out", Call::Research, FakeAnswer::json(401, "{}"), AgentServerError::SignedOut {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringList { QStringLiteral("/v1/suggestions"), QStringLiteral("/v1/suggestions/revise"),
            QStringLiteral("/v1/suggestions/research") }[int(c.call)];
        // Registered anew for each case, since many cases share a path and differ just in the
        // answer.
        server->answer("POST", path, c.answer);
        try {
            // Brings the three result types down to one question. A batch is empty when it has no
            // cards; the other two calls return an optional that holds nothing.
            bool empty = false;
            switch (c.call) {
            case Call::Suggestions:
                empty = runAsync(client().suggestions({})).isEmpty();
                break;
            case Call::Revise:
                empty = !runAsync(client().revise({}, {}, {}));
                break;
            case Call::Research:
                empty = !runAsync(client().research({}));
                break;
            }
            // Reached when the call did not throw, so a case that expects a reason fails here
            // instead of passing unnoticed.
            EXPECT_FALSE(c.reason) << "succeeded";
            EXPECT_TRUE(empty);
        } catch (const AgentServerError& error) {
            // In the other direction, a case without a reason holds std::nullopt, which equals no
            // reason, so an unexpected error fails here.
            EXPECT_EQ(std::optional(error.reason()), c.reason) << error.what();
        }
    }
}

TEST_F(SuggestionClientTest, CardSourceNeedsAnAppOrALink)
{
    // Builds a complete card around the given source text, so that the source is the one thing
    // that varies.
    const auto card = [](const char* source) {
        return QByteArray(R"({"wozzle":"a","title":"b","body":"c","task":"d","source":)") + source + '}';
    };
    const QUrl link(QStringLiteral("https://example.com/x"));
    // A source is kept when it has a non-empty app or a link that parses; a title alone is not
    // enough. An empty app counts as none and takes the detail with it. A link that does not parse
    // is dropped by itself and leaves the app in place, unlike a url of the wrong JSON type, which
    // rejects the batch in the test above.
    const struct {
        const char* name;
        QByteArray json;
        std::optional<SuggestionSource> expected;
    } cases[] = {
        { "title only", card(R"({"title":"t"})"), std::nullopt },
        { "title and link", card(R"({"title":"t","url":"https://example.com/x","detail":"dropped"})"),
            SuggestionSource { QStringLiteral("t"), link } },
        { "empty app, link and detail", card(R"({"title":"t","app":"","url":"https://example.com/x","detail":"d"})"),
            SuggestionSource { QStringLiteral("t"), link } },
        { "app without link", card(R"({"title":"t","app":"notion","detail":"d"})"),
            SuggestionSource { QStringLiteral("t"), std::nullopt, QStringLiteral("notion"), QStringLiteral("d") } },
        { "app with a link that does not parse", card(R"({"title":"t","app":"notion","url":"http://exa mple"})"),
            SuggestionSource { QStringLiteral("t"), std::nullopt, QStringLiteral("notion"), std::nullopt } },
        { "only a link that does not parse", card(R"({"title":"t","url":"http://exa mple"})"), std::nullopt },
        { "null source", card("null"), std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->answer("POST", QStringLiteral("/v1/suggestions"), FakeAnswer::json(200, R"({"suggestions":[)" + c.json + "]}"));
        const QList<SuggestionCard> cards = runAsync(client().suggestions({}));
        // The card itself must survive the loss of its source. This is an ASSERT because cards[0]
        // below would be out of range in an empty list.
        ASSERT_EQ(cards.size(), 1);
        EXPECT_EQ(cards[0].source, c.expected);
    }
}

} // namespace
} // namespace velkin
