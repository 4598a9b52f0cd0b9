/*
 * Checks the rules that decide when new suggestions are fetched, what the request tells the
 * server, and how the returned cards are filtered and worded. A check is due by local morning,
 * earlier attempts and rests; the request then gathers the newest agents with their recent runs
 * and the answers given so far. Cards that come back stay pending until they are answered or their
 * agent is gone, and an accepted one becomes a task text that names its source. Times are passed
 * in as arguments, so every example is repeatable.
 */
#include "Core/DailySuggestions/SuggestionRules.h"

#include "DailySuggestionsFixtures.h"

#include <gtest/gtest.h>

using namespace velkin;
using namespace velkin::DailySuggestionsFixtures;

namespace {

// Knows one display name only, so the task text test can tell a slug that was looked up (gmail to
// Gmail) from one that comes back as it was.
class NamedApps final : public AppNames {
public:
    QString name(const QString& slug) const override { return slug == u"gmail" ? QStringLiteral("Gmail") : slug; }
    QString slug(QStringView app) const override { return app.toString(); }
    QList<ServerApp> serverApps() const override { return {}; }
};

// Positional: the table in the due test turns these off one at a time, in the order switched on,
// signed in, onboarding finished.
const SuggestionRules::Conditions allowed { true, true, true };

} // namespace

TEST(SuggestionRulesTest, ClipsAndNamesByCharacters)
{
    // White space is collapsed before measuring, and the ellipsis counts towards the limit. With a
    // limit of 12, "abcde fghi jklmn" keeps 11 characters, "abcde fghi ", and loses the trailing
    // space before the ellipsis is added. The last example has 8 UTF-16 units but 4 visible
    // characters, so it fits a limit of 4; counting units would cut accents from their letters.
    const struct {
        QString text;
        qsizetype limit;
        QString clipped;
    } cases[] = {
        { QStringLiteral("  two\t\nwords  "), 20, QStringLiteral("two words") },
        { QStringLiteral("exactly12chr"), 12, QStringLiteral("exactly12chr") },
        { QStringLiteral("hello"), 1, QStringLiteral("\u2026") },
        { QStringLiteral("abcde fghi jklmn"), 12, QStringLiteral("abcde fghi\u2026") },
        { QStringLiteral("abcdefghijklmnop"), 12, QStringLiteral("abcdefghijk\u2026") },
        { QStringLiteral("e\u0301e\u0301e\u0301e\u0301"), 4, QStringLiteral("e\u0301e\u0301e\u0301e\u0301") },
    };
    for (const auto& example : cases)
        EXPECT_EQ(SuggestionRules::clip(example.text, example.limit), example.clipped) << example.text.toStdString();

    EXPECT_EQ(SuggestionRules::sentName(u"  Ada   the  Scout "), QStringLiteral("Ada the Scout"));
    // Names are cut at 20 characters without an ellipsis.
    EXPECT_EQ(SuggestionRules::sentName(u"abcdefghijklmnopqrstuvwxy"), QStringLiteral("abcdefghijklmnopqrst"));
    // The 20th character is the space, which is trimmed after the cut and leaves 19.
    EXPECT_EQ(SuggestionRules::sentName(u"abcdefghijklmnopqrs tuv"), QStringLiteral("abcdefghijklmnopqrs"));
}

TEST(SuggestionRulesTest, PendingKeepsUnansweredCardsOfLivingAgentsUnderTheirCurrentNames)
{
    Chat pip = wozzleChat(QStringLiteral("Pip"));
    const Chat ada = wozzleChat(QStringLiteral("Ada"));
    Chat plain = wozzleChat(QStringLiteral("Lost"));
    // The chat is still in the list passed below but has no agent any more, which must drop its
    // card just as a deleted chat does.
    plain.wozzle.reset();
    const Chat deleted = wozzleChat(QStringLiteral("Deleted"));

    SuggestionBatch batch { QUuid::createUuid(), utc("2025-03-07T06:05:00Z"), std::nullopt,
        { card(pip, QStringLiteral("first")), card(ada, QStringLiteral("answered")), card(plain, QStringLiteral("plain")),
            card(deleted, QStringLiteral("deleted")), card(pip, QStringLiteral("second")) } };
    batch.cards[1].answer = SuggestionAnswer { SuggestionAnswer::Yes { utc("2025-03-07T07:00:00Z") } };
    // Renamed after the cards were made: they still say Pip, so the expected Pippa can come only
    // from looking up the chat when the pending list is built.
    pip.wozzle->name = QStringLiteral("Pippa");

    const QList<Suggestion> waiting = SuggestionRules::pending(batch, { pip, ada, plain });
    ASSERT_EQ(waiting.size(), 2);
    EXPECT_EQ(waiting[0].title, QStringLiteral("first"));
    EXPECT_EQ(waiting[1].title, QStringLiteral("second"));
    EXPECT_EQ(waiting[0].wozzleName, QStringLiteral("Pippa"));
    EXPECT_TRUE(SuggestionRules::pending(std::nullopt, { pip }).isEmpty());
}

TEST(SuggestionRulesTest, SubtitleCountsAndWritesTheCheckTime)
{
    const Calendar utcCalendar(QTimeZone::utc());
    EXPECT_EQ(SuggestionRules::subtitle(1, utc("2025-03-07T07:05:00Z"), utcCalendar),
        QStringLiteral("1 idea, ready when you are. Last checked 7:05 AM."));
    EXPECT_EQ(SuggestionRules::subtitle(3, utc("2025-03-07T19:30:00Z"), utcCalendar),
        QStringLiteral("3 ideas, ready when you are. Last checked 7:30 PM."));
    // The time is written on the given calendar's clock: 19:30 UTC is 20:30 in Berlin in winter.
    // At zero the count gives way to a different sentence.
    EXPECT_EQ(SuggestionRules::subtitle(0, utc("2025-03-07T19:30:00Z"), berlin),
        QStringLiteral("All caught up. Last checked 8:30 PM."));
}

TEST(SuggestionRulesTest, DueOncePerDayFromSixWithRetryWaits)
{
    // Berlin: 06:00 is 05:00 UTC in winter.
    SuggestionState checkedToday;
    checkedToday.batch = SuggestionBatch { QUuid::createUuid(), utc("2025-03-07T05:05:00Z"), std::nullopt, {} };
    SuggestionState checkedInTheFuture;
    checkedInTheFuture.batch = SuggestionBatch { QUuid::createUuid(), utc("2025-03-07T09:00:00Z"), std::nullopt, {} };
    // Leaves the batch unset, so that only the wait after the last attempt can hold a check back.
    const auto attempted = [](const char* at, bool unreachable) {
        SuggestionState state;
        state.lastAttemptAt = utc(at);
        state.lastAttemptUnreachable = unreachable;
        return state;
    };
    // The date strings here carry whole seconds, so the half second is added afterwards. From
    // 07:59:59.5 to 09:00:00 is 3600.5 seconds, which is due; a wait cut to whole seconds would
    // read 3600 and not be.
    const auto halfASecondOn = [](SuggestionState state) {
        state.lastAttemptAt = state.lastAttemptAt->addMSecs(500);
        return state;
    };
    SuggestionState resting;
    resting.morning.restUntil = utc("2025-03-09T05:00:00Z");

    // Without force, a check needs local time past 06:00, no batch since this morning's 06:00, no
    // rest, and enough time since the last attempt: more than an hour, or about two minutes if the
    // server was unreachable. A batch or attempt stamped later than now does not block, or a clock
    // set back would stop checks until it caught up. Force skips the morning hour and the rest,
    // but not the three conditions or the need for an agent.
    const struct {
        const char* name;
        SuggestionState state;
        const char* now;
        SuggestionRules::Conditions conditions;
        bool hasWozzles;
        bool forced;
        bool due;
    } cases[] = {
        { "05:59 local", {}, "2025-03-07T04:59:59Z", allowed, true, false, false },
        { "06:00 local, nothing yet", {}, "2025-03-07T05:00:00Z", allowed, true, false, true },
        { "checked at 06:05 today", checkedToday, "2025-03-07T22:59:59Z", allowed, true, false, false },
        { "after midnight, before six", checkedToday, "2025-03-07T23:30:00Z", allowed, true, false, false },
        { "the next morning", checkedToday, "2025-03-08T05:00:00Z", allowed, true, false, true },
        { "a batch stamped in the future", checkedInTheFuture, "2025-03-07T08:00:00Z", allowed, true, false, true },
        { "100 s after unreachable", attempted("2025-03-07T08:00:00Z", true), "2025-03-07T08:01:40Z", allowed, true,
            false, false },
        { "121 s after unreachable", attempted("2025-03-07T08:00:00Z", true), "2025-03-07T08:02:01Z", allowed, true,
            false, true },
        { "3599 s after an attempt", attempted("2025-03-07T08:00:00Z", false), "2025-03-07T08:59:59Z", allowed, true,
            false, false },
        { "3601 s after an attempt", attempted("2025-03-07T08:00:00Z", false), "2025-03-07T09:00:01Z", allowed, true,
            false, true },
        { "3600 s after an attempt", attempted("2025-03-07T08:00:00Z", false), "2025-03-07T09:00:00Z", allowed, true,
            false, false },
        { "3600.5 s after an attempt", halfASecondOn(attempted("2025-03-07T07:59:59Z", false)), "2025-03-07T09:00:00Z",
            allowed, true, false, true },
        { "clock set back a day", attempted("2025-03-08T08:00:00Z", false), "2025-03-07T08:00:00Z", allowed, true,
            false, true },
        { "resting", resting, "2025-03-08T08:00:00Z", allowed, true, false, false },
        { "forced while resting before six", resting, "2025-03-08T03:00:00Z", allowed, true, true, true },
        { "forced but switched off", {}, "2025-03-07T08:00:00Z", { false, true, true }, true, true, false },
        { "forced but signed out", {}, "2025-03-07T08:00:00Z", { true, false, true }, true, true, false },
        { "forced during onboarding", {}, "2025-03-07T08:00:00Z", { true, true, false }, true, true, false },
        { "forced without agents", {}, "2025-03-07T08:00:00Z", allowed, false, true, false },
    };
    for (const auto& example : cases) {
        EXPECT_EQ(SuggestionRules::isDue(example.state, utc(example.now), example.conditions, example.hasWozzles,
                      example.forced, berlin),
            example.due)
            << example.name;
    }
}

TEST(SuggestionRulesTest, RequestReportsTheNewestAgentsWithTheirRecentRuns)
{
    const QDateTime now = utc("2025-03-07T08:00:00Z");
    QList<Chat> chats;
    // A higher index means a newer agent: number 24 is one hour old and number 0 is 25 hours old.
    for (int index = 0; index < 25; ++index)
        chats.append(wozzleChat(QStringLiteral("Agent %1").arg(index), 0, now.addSecs(-3600 * (25 - index))));
    // The newest chat of all, but without an agent, so it must neither appear in the request nor
    // take up a place.
    chats.append(Chat { .id = QUuid::createUuid(), .createdAt = now });

    const auto message = [](ConversationMessage::Role role, const char* text) {
        return ConversationMessage { .id = QUuid::createUuid(), .role = role, .text = QString::fromUtf8(text) };
    };
    const auto run = [&](const char* result, WozzleWork::State state, std::optional<QDateTime> finishedAt) {
        ConversationMessage made = message(ConversationMessage::Role::Assistant, result);
        made.work = WozzleWork { .state = state, .finishedAt = finishedAt };
        return made;
    };
    // Taken only after the last append, since growing the list may move its elements and leave the
    // reference dangling.
    Chat& newest = chats[24];
    newest.wozzle->name = QStringLiteral("  A   name that is much too long ");
    // A run is reported with the text of the nearest user message before it, so the first one,
    // with nothing before it, is dropped. Failed runs and those without a finish time are left out
    // too. The age limit is three days, 3 * 86400 = 259200 seconds: a run exactly that old stays,
    // one a second older goes.
    newest.messages = {
        run("orphan run", WozzleWork::State::Done, now.addSecs(-60)),
        message(ConversationMessage::Role::User, "Sort the   inbox"),
        run("Sorted.", WozzleWork::State::Done, now.addSecs(-259201)),
        run("Sorted again.", WozzleWork::State::Done, now.addSecs(-259200)),
        run("Failed.", WozzleWork::State::Failed, now.addSecs(-30)),
        message(ConversationMessage::Role::User, "Archive the old mail"),
        run("Archived.", WozzleWork::State::Done, now.addSecs(-20)),
        run("Archived more.", WozzleWork::State::Done, now.addSecs(-10)),
        run("Unfinished.", WozzleWork::State::Done, std::nullopt),
    };

    const QList<AnsweredSuggestion> history { { QStringLiteral("Pip"), QStringLiteral("T"),
        AnsweredSuggestion::Answer::Yes, std::nullopt, now } };
    const SuggestionRequest made = SuggestionRules::request(chats, history, now, berlin.timeZone());
    ASSERT_EQ(made.wozzles.size(), SuggestionRules::maximumWozzles);
    EXPECT_EQ(made.wozzles.first().chatID, newest.id);
    EXPECT_EQ(made.wozzles.first().name, QStringLiteral("A name that is much"));
    // Newest first from 24 down to 5 makes 20 agents, which is the maximum; numbers 4 to 0 are
    // left out.
    EXPECT_EQ(made.wozzles.last().name, QStringLiteral("Agent 5"));
    EXPECT_EQ(made.answered, history);
    EXPECT_TRUE(made.found.isEmpty());

    // Runs are listed newest first, the reverse of the messages, and both archive runs share the
    // one user message that precedes them.
    const QList<SuggestionRecentRun> expected {
        { QStringLiteral("Archive the old mail"), QStringLiteral("Archived more."), now.addSecs(-10) },
        { QStringLiteral("Archive the old mail"), QStringLiteral("Archived."), now.addSecs(-20) },
        { QStringLiteral("Sort the inbox"), QStringLiteral("Sorted again."), now.addSecs(-259200) },
    };
    EXPECT_EQ(made.wozzles.first().recent, expected);
}

TEST(SuggestionRulesTest, HistoryKeepsTheNewestThirtyUnderFourteenDays)
{
    const QDateTime now = utc("2025-03-20T08:00:00Z");
    const auto entry = [](const QString& title, const QDateTime& at) {
        return AnsweredSuggestion { QStringLiteral("Pip"), title, AnsweredSuggestion::Answer::No, std::nullopt, at };
    };
    QList<AnsweredSuggestion> stored;
    // One minute apart going back from now, so "old 0" has the same time as the new entry added
    // below.
    for (int index = 0; index < 40; ++index)
        stored.append(entry(QStringLiteral("old %1").arg(index), now.addSecs(-60 * index)));
    stored.append(entry(QStringLiteral("fourteen days"), now.addDays(-14)));
    stored.append(entry(QStringLiteral("future"), now.addDays(1)));

    const QList<AnsweredSuggestion> kept = SuggestionRules::history(stored, entry(QStringLiteral("new"), now), now);
    // The 30 places go to the future entry, the new one and "old 0" to "old 27", which is 2 + 28.
    ASSERT_EQ(kept.size(), SuggestionRules::historyLimit);
    EXPECT_EQ(kept[0].title, QStringLiteral("future"));
    EXPECT_EQ(kept[1].title, QStringLiteral("new")) << "the new entry goes before an equal time";
    EXPECT_EQ(kept[2].title, QStringLiteral("old 0"));
    EXPECT_EQ(kept.last().title, QStringLiteral("old 27"));

    SuggestionState state;
    state.answered = { entry(QStringLiteral("answered"), now.addSecs(-100)) };
    const Chat pip = wozzleChat(QStringLiteral("Pip"));
    // The third value is when the batch was seen. A card seen but not answered is sent as Seen
    // with that time, 50 seconds ago, and so comes before the answer from 100 seconds ago. The
    // card already answered is not taken from the batch.
    state.batch = SuggestionBatch { QUuid::createUuid(), now.addSecs(-3600), now.addSecs(-50),
        { card(pip, QStringLiteral("left")), card(pip, QStringLiteral("taken")) } };
    state.batch->cards[1].answer = SuggestionAnswer { SuggestionAnswer::Yes { now } };
    const QList<AnsweredSuggestion> sent = SuggestionRules::requestHistory(state, now);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].title, QStringLiteral("left"));
    EXPECT_EQ(sent[0].answer, AnsweredSuggestion::Answer::Seen);
    EXPECT_EQ(sent[0].at, now.addSecs(-50));
    state.batch->seenAt.reset();
    EXPECT_EQ(SuggestionRules::requestHistory(state, now).size(), 1) << "an unseen batch leaves no trace";
}

TEST(SuggestionRulesTest, TaskTextNamesTheSource)
{
    Suggestion base = card(wozzleChat(QStringLiteral("Pip")), QStringLiteral("T"));
    base.task = QStringLiteral("Reply to Sam.");
    const QUrl url(QStringLiteral("https://example.com/a/b"));
    // The full form is app, title, detail and link. The detail is used only when there is an app,
    // which is why "unused" does not appear, and an empty one drops its colon. With neither app
    // nor link the source line is left out altogether, even though there is a title.
    const struct {
        std::optional<SuggestionSource> source;
        QString text;
    } cases[] = {
        { std::nullopt, QStringLiteral("Reply to Sam.") },
        { SuggestionSource { QStringLiteral("Numbers"), url, QStringLiteral("gmail"), QStringLiteral("From Sam") },
            QStringLiteral("Reply to Sam.\n\nSource: Gmail \u2014 Numbers: From Sam \u2014 https://example.com/a/b") },
        { SuggestionSource { QStringLiteral("Numbers"), std::nullopt, QStringLiteral("notion"), QString() },
            QStringLiteral("Reply to Sam.\n\nSource: notion \u2014 Numbers") },
        { SuggestionSource { QStringLiteral("Page"), url, std::nullopt, QStringLiteral("unused") },
            QStringLiteral("Reply to Sam.\n\nSource: Page \u2014 https://example.com/a/b") },
        { SuggestionSource { QStringLiteral("Nothing"), std::nullopt, std::nullopt, std::nullopt },
            QStringLiteral("Reply to Sam.") },
    };
    const NamedApps apps;
    for (const auto& example : cases) {
        Suggestion withSource = base;
        withSource.source = example.source;
        EXPECT_EQ(SuggestionRules::taskText(withSource, apps), example.text);
    }
}
