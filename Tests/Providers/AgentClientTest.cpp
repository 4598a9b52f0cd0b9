/*
 * Checks the client for agent tasks and wozzle identities on two levels. The fixture tests send
 * real requests to a fake server and compare the body that arrived with the converted result or
 * the AgentServerError; the plain tests call the static conversions without a server. An identity
 * answer is first read into an IdentityBody and then turned into a WozzleIdentity. The first step
 * refuses wrong types, while the second is forgiving: it replaces unknown styles, clamps indexes
 * and drops unusable routines. The tests share one sample answer, its expected conversion and a
 * helper that makes variants of it.
 */
#include "Core/JSON/JSONText.h"
#include "Core/Wozzles/StarterWozzles.h"
#include "Providers/AgentClient.h"
#include "ServerFixture.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Carries details the conversion has to deal with: a title padded with white space, a member
// nobody reads, and a character text that comes out as PuffPal. Its intro has three lines and its
// routine is valid, so no line gets replaced.
const QByteArray identityAnswer = R"({
    "name": "Ledger", "job": "Keeps an eye on your spending.",
    "intro": ["Hi, I'm Ledger.", "I'll start with last month.", "Want a weekly summary?"],
    "suggestions": ["Check subscriptions"],
    "look": {"hair": 3, "style": "spiky", "background": 1, "character": "dreamyCloud"},
    "routine": {"title": "  Weekly summary\n", "task": "Sum up the week's spending",
                "schedule": {"kind": "days", "days": ["mon"], "time": "09:00"}},
    "fallback": true, "unknown": 1})";

// The converted form of identityAnswer, to be changed together with it. The title has lost its
// padding, and "mon" and "09:00" have become a weekday and a RoutineTime. The members are given by
// position, so their order must follow WozzleIdentity.
WozzleIdentity expectedLedger()
{
    return {
        QStringLiteral("Ledger"),
        QStringLiteral("Keeps an eye on your spending."),
        { QStringLiteral("Hi, I'm Ledger."), QStringLiteral("I'll start with last month."),
            QStringLiteral("Want a weekly summary?") },
        { QStringLiteral("Check subscriptions") },
        WozzleLook(3, WozzleHairStyle::Spiky, 1, WozzleCharacter::PuffPal),
        WozzleRoutineSuggestion { QStringLiteral("Weekly summary"), QStringLiteral("Sum up the week's spending"),
            RoutineSchedule { RoutineSchedule::Days { { RoutineWeekday::Mon }, *RoutineTime::make(9, 0) } } },
        true,
    };
}

// An identity body with the given members replaced (a null value removes
// the member).
AgentClient::IdentityBody identityWith(const JSONValue::Object& changes)
{
    // The members are copied out of the parsed text, so changes stay within this call and the next
    // one starts from the full answer again.
    JSONValue::Object members = *JSONText::read(identityAnswer).object();
    // Only top-level members are swapped. A changed "look" replaces the whole object, so its hair,
    // style and background have to be given together.
    for (const auto& [key, value] : changes) {
        if (value.isNull())
            members.erase(key);
        else
            members[key] = value;
    }
    return AgentClient::IdentityBody::fromJson(members);
}

class AgentClientTest : public ServerFixture {
protected:
    // The temporary client lives until the end of the full expression it is used in, long enough
    // for a runAsync around the call to finish. A task kept in a variable would outlive it.
    AgentClient client() const { return AgentClient(transport); }
};

TEST_F(AgentClientTest, AdmitSendsTheTaskWithItsPurposeAndReadsTheModel)
{
    // The Normal purpose is sent by leaving the member out; the other two are named in the body.
    // The expected texts list their keys alphabetically because they are compared with canonical()
    // text, byte for byte.
    const struct {
        AgentTaskPurpose purpose;
        QByteArray body;
    } cases[] = {
        { AgentTaskPurpose::Normal, R"({"taskId":"task-1"})" },
        { AgentTaskPurpose::Routine, R"({"purpose":"routine","taskId":"task-1"})" },
        { AgentTaskPurpose::Onboarding, R"({"purpose":"onboarding","taskId":"task-1"})" },
    };
    // One answer serves all three calls. Its region and limits must be ignored.
    server->answer("POST", QStringLiteral("/v1/agent/tasks"),
        FakeAnswer::json(200, R"({"model":"model-7","region":"eu","limits":{}})"));
    for (const auto& c : cases) {
        // Built only to look at the time-out; admit() makes and sends its own request.
        const HTTPRequest request = AgentClient::admitRequest(base(), QStringLiteral("task-1"), c.purpose);
        EXPECT_EQ(request.timeout, 15);

        const AgentAdmission admission = runAsync(client().admit(QStringLiteral("task-1"), c.purpose));
        EXPECT_EQ(admission.model, QStringLiteral("model-7"));
        EXPECT_EQ(server->last().method, "POST");
        EXPECT_EQ(server->last().path, QStringLiteral("/v1/agent/tasks"));
        EXPECT_EQ(server->last().header("Content-Type"), "application/json");
        EXPECT_EQ(canonical(server->last().body), c.body);
    }
}

TEST_F(AgentClientTest, IdentitySendsTheRequestAndConvertsTheAnswer)
{
    EXPECT_EQ(AgentClient::identityRequest(base(), {}, {}).timeout, 15);
    server->answer("POST", QStringLiteral("/v1/wozzles/identity"), FakeAnswer::json(200, identityAnswer));

    const WozzleIdentity identity = runAsync(client().identity(QStringLiteral("track my spending"),
        { QStringLiteral("Daily Radar"), QStringLiteral("Idea Lab") }));

    EXPECT_EQ(identity, expectedLedger());
    EXPECT_EQ(server->last().header("Content-Type"), "application/json");
    EXPECT_EQ(canonical(server->last().body),
        R"({"existing":["Daily Radar","Idea Lab"],"request":"track my spending"})");
}

TEST_F(AgentClientTest, StartersSendTheNotesAndKeepTheServersOrder)
{
    // Starters are given more time than an admission or a single identity: 20 against 15.
    EXPECT_EQ(AgentClient::startersRequest(base(), {}, {}).timeout, 20);
    // A sparse starter: empty lists, and no routine, character or fallback. The missing fallback
    // is why isFallback must be false below, while the first starter sets it to true.
    const QByteArray second
        = R"({"name":"Scout","job":"Finds skills.","intro":[],"suggestions":[],"look":{"hair":0,"style":"bob","background":0}})";
    server->answer("POST", QStringLiteral("/v1/wozzles/starters"),
        FakeAnswer::json(200, R"({"wozzles":[)" + identityAnswer + ',' + second + "]}"));

    const QList<WozzleIdentity> starters
        = runAsync(client().starters({ QStringLiteral("likes running"), QStringLiteral("works in sales") }, {}));

    // Stops the test on a wrong count, as the indexing below would run past the end of a shorter
    // list.
    ASSERT_EQ(starters.size(), 2);
    EXPECT_EQ(starters[0], expectedLedger());
    EXPECT_EQ(starters[1].name, QStringLiteral("Scout"));
    EXPECT_FALSE(starters[1].isFallback);
    EXPECT_EQ(canonical(server->last().body), R"({"existing":[],"notes":["likes running","works in sales"]})");

    // An empty list is a valid answer and must not turn into an error; the call is also made with
    // no notes and no existing names.
    server->answer("POST", QStringLiteral("/v1/wozzles/starters"), FakeAnswer::json(200, R"({"wozzles":[]})"));
    EXPECT_TRUE(runAsync(client().starters({}, {})).isEmpty());
}

TEST_F(AgentClientTest, FailuresMapToTheAgentServerErrors)
{
    // The three operations return tasks of different types, so the table stores a tag and the
    // switch in the loop makes the matching call.
    enum class Call { Admit, Identity, Starters };
    using Reason = AgentServerError::Reason;
    // Only a 200 with a readable body counts as success. The 201 and 202 rows carry usable bodies
    // and are still Rejected with their status, and a 200 that cannot be read is Rejected with
    // 200. A 401 becomes SignedOut, and bytes that are not HTTP become Unreachable, as there is no
    // status to report. In the last row the first starter is good and the second lacks its job,
    // which fails the whole list instead of dropping one entry.
    const struct {
        const char* name;
        Call call;
        FakeAnswer answer;
        Reason reason;
    } cases[] = {
        { "server error", Call::Admit, FakeAnswer::json(500, R"({"model":"m"})"), AgentServerError::Rejected { 500 } },
        { "accepted is not ok", Call::Admit, FakeAnswer::json(202, R"({"model":"m"})"),
            AgentServerError::Rejected { 202 } },
        { "created is not ok", Call::Identity, FakeAnswer::json(201, identityAnswer), AgentServerError::Rejected { 201 } },
        { "no content", Call::Starters, FakeAnswer::empty(204), AgentServerError::Rejected { 204 } },
        { "signed out", Call::Identity, FakeAnswer::json(401, "{}"), AgentServerError::SignedOut {} },
        { "not an HTTP answer", Call::Admit, FakeAnswer { .raw = QByteArray("garbage\r\n\r\n") },
            AgentServerError::Unreachable {} },
        { "model is a number", Call::Admit, FakeAnswer::json(200, R"({"model":4})"), AgentServerError::Rejected { 200 } },
        { "model is missing", Call::Admit, FakeAnswer::json(200, "{}"), AgentServerError::Rejected { 200 } },
        { "model is null", Call::Admit, FakeAnswer::json(200, R"({"model":null})"), AgentServerError::Rejected { 200 } },
        { "body is not JSON", Call::Admit, FakeAnswer::json(200, "model: m"), AgentServerError::Rejected { 200 } },
        { "body is an array", Call::Identity, FakeAnswer::json(200, "[]"), AgentServerError::Rejected { 200 } },
        { "hair is a fraction", Call::Identity,
            FakeAnswer::json(200, R"({"name":"a","job":"b","intro":[],"suggestions":[],
                "look":{"hair":1.5,"style":"bob","background":0}})"),
            AgentServerError::Rejected { 200 } },
        { "intro holds a number", Call::Identity,
            FakeAnswer::json(200, R"({"name":"a","job":"b","intro":[1],"suggestions":[],
                "look":{"hair":1,"style":"bob","background":0}})"),
            AgentServerError::Rejected { 200 } },
        { "one starter without a job", Call::Starters,
            FakeAnswer::json(200, R"({"wozzles":[)" + identityAnswer + R"(,{"name":"a","intro":[],"suggestions":[],
                "look":{"hair":1,"style":"bob","background":0}}]})"),
            AgentServerError::Rejected { 200 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<AgentServerError> error;
        switch (c.call) {
        case Call::Admit:
            // Each case replaces the answer for its path, so it is set right before the call that
            // uses it.
            server->answer("POST", QStringLiteral("/v1/agent/tasks"), c.answer);
            error = thrownBy<AgentServerError>(client().admit(QStringLiteral("t"), AgentTaskPurpose::Normal));
            break;
        case Call::Identity:
            server->answer("POST", QStringLiteral("/v1/wozzles/identity"), c.answer);
            error = thrownBy<AgentServerError>(client().identity(QStringLiteral("r"), {}));
            break;
        case Call::Starters:
            server->answer("POST", QStringLiteral("/v1/wozzles/starters"), c.answer);
            error = thrownBy<AgentServerError>(client().starters({}, {}));
            break;
        }
        // The reason can be read only if an error was caught, because dereferencing an empty
        // optional is undefined.
        if (error) {
            EXPECT_EQ(error->reason(), c.reason) << error->what();
        }
    }
}

TEST_F(AgentClientTest, TimeOutIsUnreachable)
{
    // The operations share this send; a short time-out keeps the test quick.
    server->answer("POST", QStringLiteral("/v1/agent/tasks"), FakeAnswer { .silent = true });
    // admit() takes no time-out, so the test builds the same request itself, lowers its time-out
    // from 15 to 0.5 and passes it to send() directly.
    HTTPRequest request = AgentClient::admitRequest(base(), QStringLiteral("t"), AgentTaskPurpose::Normal);
    request.timeout = 0.5;
    const auto error = thrownBy<AgentServerError>(AgentClient::send(transport, request));
    ASSERT_TRUE(error);
    // Unreachable is wrapped in Reason so that both sides of the comparison have the same type.
    EXPECT_EQ(error->reason(), AgentServerError::Reason(AgentServerError::Unreachable {}));
}

TEST(AgentClientIdentityTest, LookTakesKnownStylesExactlyAndClampsItsIndexes)
{
    // Style names match exactly, case included: "buns" gives Buns, but "Buns" falls back to Bob,
    // as do an unknown name and an empty one. The fallback never makes the identity unusable.
    const struct {
        const char* style;
        WozzleHairStyle expected;
    } styles[] = {
        { "buns", WozzleHairStyle::Buns },
        { "spiky", WozzleHairStyle::Spiky },
        { "bob", WozzleHairStyle::Bob },
        { "Buns", WozzleHairStyle::Bob },
        { "SPIKY", WozzleHairStyle::Bob },
        { "mohawk", WozzleHairStyle::Bob },
        { "", WozzleHairStyle::Bob },
    };
    for (const auto& s : styles) {
        // Both indexes lie within their ranges and no character is named, so the style is the only
        // thing that varies between the cases.
        const auto body = identityWith({ { QStringLiteral("look"),
            JSONValue::object({ { QStringLiteral("hair"), 2 }, { QStringLiteral("style"), s.style },
                { QStringLiteral("background"), 2 } }) } });
        EXPECT_EQ(AgentClient::identity(body).look.style(), s.expected) << s.style;
    }

    // Hair is held to 0 to 7 and background to 0 to 3. So 12 and 9 become 7 and 3, -3 and -1 both
    // become 0, and the limits themselves pass unchanged. Numbers too large for 32 bits obey the
    // same rule: five billion gives 7 and its negative gives 0.
    const struct {
        qint64 hair;
        qint64 background;
        int expectedHair;
        int expectedBackground;
    } indexes[] = {
        { 12, 9, 7, 3 },
        { -3, -1, 0, 0 },
        { 7, 3, 7, 3 },
        { 5'000'000'000, -5'000'000'000, 7, 0 },
    };
    for (const auto& i : indexes) {
        AgentClient::IdentityBody body = identityWith({});
        // The indexes are set on the body after parsing, so the clamping in identity() is tested
        // apart from the reading of JSON.
        body.look.hair = i.hair;
        body.look.background = i.background;
        const WozzleLook look = AgentClient::identity(body).look;
        EXPECT_EQ(look.hair(), i.expectedHair) << i.hair;
        EXPECT_EQ(look.background(), i.expectedBackground) << i.background;
        EXPECT_EQ(look.character(), WozzleCharacter::PuffPal);
    }
}

TEST(AgentClientIdentityTest, UnusableRoutineOfferTurnsAThreeLineIntroIntoTheReadyLine)
{
    const JSONValue valid = *JSONText::read(identityAnswer).member(u"routine");
    // Task and schedule are valid, which leaves the blank title as the sole reason the routine is
    // unusable.
    const JSONValue blankTitle = JSONValue::object({ { QStringLiteral("title"), "   " },
        { QStringLiteral("task"), "t" }, { QStringLiteral("schedule"), *valid.member(u"schedule") } });
    // The third intro line is replaced only when a routine was offered but cannot be used and the
    // intro has exactly three lines. In identityAnswer that line asks whether the user wants the
    // routine, a question that makes no sense once the routine is dropped. Intros of two or four
    // lines stay as they are, and so does a three-line one when no routine was offered at all.
    const struct {
        const char* name;
        std::optional<JSONValue> routine; // nothing: the key is left out
        int lines;
        bool replaced;
    } cases[] = {
        { "blank title, three lines", blankTitle, 3, true },
        { "blank title, two lines", blankTitle, 2, false },
        { "blank title, four lines", blankTitle, 4, false },
        { "routine as a string", JSONValue("daily at nine"), 3, true },
        { "valid routine", valid, 3, false },
        { "no routine", std::nullopt, 3, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList intro;
        // The lines are numbered from 0, so a line that was replaced, moved or lost shows up in
        // the comparison.
        for (int i = 0; i < c.lines; ++i)
            intro.append(QStringLiteral("line %1").arg(i));
        AgentClient::IdentityBody body = identityWith({ { QStringLiteral("routine"), nullptr } });
        // Set on the body directly, so that a case with nothing here reaches identity() as an
        // absent routine and a string reaches it as a string.
        body.routine = c.routine;
        body.intro = intro;

        const WozzleIdentity identity = AgentClient::identity(body);
        QStringList expected = intro;
        // Index 2 exists here because the cases marked as replaced all have three lines.
        if (c.replaced)
            expected[2] = StarterWozzles::readyLine.toString();
        EXPECT_EQ(identity.intro, expected);
        // An empty optional is unequal to any value, so the case without a routine expects none,
        // just like the unusable ones.
        EXPECT_EQ(identity.routine.has_value(), c.routine == valid);
    }

    // A null routine is no routine at all, and a missing fallback is false.
    const auto body = AgentClient::IdentityBody::fromJson(JSONText::read(
        R"({"name":"a","job":"b","intro":["1","2","3"],"suggestions":[],
            "look":{"hair":1,"style":"bob","background":0},"routine":null})"));
    EXPECT_FALSE(body.routine);
    EXPECT_FALSE(AgentClient::identity(body).isFallback);
    // A null routine counts as absent and not as unusable, so this three-line intro keeps its
    // third line.
    EXPECT_EQ(AgentClient::identity(body).intro, (QStringList { QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3") }));
}

TEST(AgentClientIdentityTest, RoutineNeedsATitleATaskAndASchedule)
{
    const auto routine = [](const char* json) { return AgentClient::routine(JSONText::read(json)); };
    // Each text breaks one rule: not an object, a title that is missing, not a string or blank, an
    // empty task, or a schedule that is missing, of an unknown kind or set to 0 hours. The result
    // is then empty and nothing is thrown, so a bad routine does not cost the identity it came
    // with.
    const char* const unusable[] = {
        R"("a string")",
        R"([])",
        R"({"task":"t","schedule":{"kind":"every","hours":2}})",
        R"({"title":3,"task":"t","schedule":{"kind":"every","hours":2}})",
        R"({"title":" \n\t","task":"t","schedule":{"kind":"every","hours":2}})",
        R"({"title":"a","task":"","schedule":{"kind":"every","hours":2}})",
        R"({"title":"a","task":"t"})",
        R"({"title":"a","task":"t","schedule":{"kind":"weekly"}})",
        R"({"title":"a","task":"t","schedule":{"kind":"every","hours":0}})",
    };
    for (const char* json : unusable)
        EXPECT_FALSE(routine(json)) << json;
    EXPECT_FALSE(AgentClient::routine(std::nullopt));

    // The schedule may also arrive as a string that holds JSON, in place of the object used
    // elsewhere. Here the inner text is read as every 3 hours. Title and task both lose the white
    // space around them.
    const auto suggestion = routine(R"({"title":"\n Standup notes ","task":" Collect notes\n",
        "schedule":"{\"kind\":\"every\",\"hours\":3}"})");
    ASSERT_TRUE(suggestion);
    EXPECT_EQ(suggestion->title, QStringLiteral("Standup notes"));
    EXPECT_EQ(suggestion->task, QStringLiteral("Collect notes"));
    EXPECT_EQ(suggestion->schedule, RoutineSchedule { RoutineSchedule::Every { 3 } });
}

} // namespace
} // namespace velkin
