/*
 * Checks the rules around the morning greeting, with each moment passed in as a UTC string and
 * read on Berlin's clock, so no result depends on the machine's time. Settling runs once per local
 * morning, turns yesterday's dismissal into a count and, at three, into a rest. The decision to
 * show the greeting then reads that bookkeeping together with the batch, the clock and what the
 * user is doing. The remaining tests cover the words and faces the greeting is made of.
 */
#include "Core/DailySuggestions/MorningRules.h"

#include "DailySuggestionsFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velkin;
using namespace velkin::DailySuggestionsFixtures;

namespace {

const QUuid dismissed = QUuid::createUuid();
const QUuid armed = QUuid::createUuid();

// The greeting is armed in every result, so that a settle which clears it can be told from one
// that leaves the bookkeeping alone.
SuggestionMorning bookkeeping(std::optional<const char*> settled, bool wasDismissed, qint64 count)
{
    SuggestionMorning morning;
    if (settled)
        morning.settledMorning = utc(*settled);
    if (wasDismissed)
        morning.dismissedBatchID = dismissed;
    morning.helloBatchID = armed;
    morning.ignoredMornings = count;
    return morning;
}

// The values are positional and follow the field order of HelloSurroundings; the 5 is the idle
// time in seconds, well under the limit of 60.
HelloSurroundings active()
{
    return { true, true, true, false, false, 5, false };
}

} // namespace

TEST(MorningRulesTest, MorningWindowFollowsTheLocalClockAcrossDaylightSaving)
{
    // Berlin springs forward on 30 March 2025 and falls back on 26 October.
    EXPECT_EQ(MorningRules::morningStart(utc("2025-03-29T12:00:00Z"), berlin), utc("2025-03-29T05:00:00Z"));
    // 06:00 in Berlin is 05:00 UTC in winter but 04:00 in summer, so adding 24 hours to the
    // previous morning would be an hour late here.
    EXPECT_EQ(MorningRules::morningStart(utc("2025-03-30T12:00:00Z"), berlin), utc("2025-03-30T04:00:00Z"));
    // The clocks went back at 01:00 UTC, so this is 02:30 winter time and noon is 11:00 UTC, not
    // the 10:00 of the day before.
    EXPECT_EQ(MorningRules::noon(utc("2025-10-26T01:30:00Z"), berlin), utc("2025-10-26T11:00:00Z"));
    EXPECT_EQ(MorningRules::morningStart(utc("2025-03-07T23:30:00Z"), berlin), utc("2025-03-08T05:00:00Z"))
        << "half past midnight local time is already the next day";
    // The window includes 06:00 and excludes noon: 10:59:59 UTC is 11:59:59 local and still
    // morning, one second later is not.
    EXPECT_TRUE(MorningRules::isMorning(utc("2025-03-07T10:59:59Z"), berlin));
    EXPECT_FALSE(MorningRules::isMorning(utc("2025-03-07T11:00:00Z"), berlin));
    EXPECT_FALSE(MorningRules::isMorning(utc("2025-03-07T04:59:59Z"), berlin));
}

TEST(MorningRulesTest, SettlingCountsDismissedMorningsIntoARest)
{
    // A dismissal adds one to the count only if the last settled morning was the day before, or if
    // none was ever settled; a gap or a morning without a dismissal sets it to 0. On reaching
    // three the count returns to 0 and a rest runs to 06:00 five days on, so 7 March gives 12
    // March. Days are compared by the calendar, because neighbouring mornings can be 23 or 25
    // hours apart.
    const struct {
        const char* name;
        SuggestionMorning before;
        const char* now;
        qint64 count;
        std::optional<const char*> restUntil;
        // When set, the whole result must equal the input, and the expected count and rest are not
        // looked at.
        bool unchanged;
    } cases[] = {
        { "05:59 changes nothing", bookkeeping(std::nullopt, true, 0), "2025-03-07T04:59:00Z", 0, std::nullopt, true },
        { "first settle counts a dismissal", bookkeeping(std::nullopt, true, 0), "2025-03-07T05:00:00Z", 1, std::nullopt,
            false },
        { "settled already today", bookkeeping("2025-03-07T05:00:00Z", true, 1), "2025-03-07T09:00:00Z", 1, std::nullopt,
            true },
        { "third morning starts a rest", bookkeeping("2025-03-06T05:00:00Z", true, 2), "2025-03-07T06:00:00Z", 0,
            "2025-03-12T05:00:00Z", false },
        { "a gap restarts the count", bookkeeping("2025-03-05T05:00:00Z", true, 2), "2025-03-07T06:00:00Z", 0,
            std::nullopt, false },
        { "no dismissal restarts the count", bookkeeping("2025-03-06T05:00:00Z", false, 2), "2025-03-07T06:00:00Z", 0,
            std::nullopt, false },
        { "a negative stored count grows", bookkeeping("2025-03-06T05:00:00Z", true, -4), "2025-03-07T06:00:00Z", -3,
            std::nullopt, false },
        { "the largest count neither wraps nor fails", bookkeeping("2025-03-06T05:00:00Z", true,
              std::numeric_limits<qint64>::max()), "2025-03-07T06:00:00Z", 0, "2025-03-12T05:00:00Z", false },
        // Yesterday's 06:00 was 04:00 UTC (summer time), today's is 05:00: 25 hours apart, and no gap.
        { "the night the clocks fall back", bookkeeping("2025-10-25T04:00:00Z", true, 1), "2025-10-26T05:30:00Z", 2,
            std::nullopt, false },
        // Yesterday's 06:00 was 05:00 UTC, today's is 04:00: 23 hours apart.
        { "the night the clocks spring forward", bookkeeping("2025-03-29T05:00:00Z", true, 1), "2025-03-30T04:00:00Z", 2,
            std::nullopt, false },
    };
    for (const auto& example : cases) {
        const SuggestionMorning after = MorningRules::settle(example.before, utc(example.now), berlin);
        if (example.unchanged) {
            EXPECT_EQ(after, example.before) << example.name;
            continue;
        }
        EXPECT_EQ(after.ignoredMornings, example.count) << example.name;
        EXPECT_EQ(after.restUntil, example.restUntil ? std::optional(utc(*example.restUntil)) : std::nullopt)
            << example.name;
        // Settling also uses up both batch ids: a dismissal left in place could be counted again
        // the next morning, and yesterday's greeting must not stay armed.
        EXPECT_EQ(after.dismissedBatchID, std::nullopt) << example.name;
        EXPECT_EQ(after.helloBatchID, std::nullopt) << example.name;
        EXPECT_EQ(after.settledMorning, MorningRules::morningStart(utc(example.now), berlin)) << example.name;
        // An hour later the settled morning already equals today's, so nothing may change;
        // otherwise each further call would add to the count or reset it.
        EXPECT_EQ(MorningRules::settle(after, utc(example.now).addSecs(3600), berlin), after)
            << example.name << ": a second settle the same day";
    }
}

TEST(MorningRulesTest, TheGreetingComesUpOnlyInItsWindowWhileTheUserIsThere)
{
    SuggestionState state;
    state.batch = SuggestionBatch { armed, utc("2025-03-07T06:00:00Z"), std::nullopt, {} }; // 07:00 in Berlin
    // The greeting counts as armed only when this id equals the batch's own. The unarmed state
    // below differs in nothing but that id.
    state.morning.helloBatchID = armed;
    SuggestionState unarmed = state;
    unarmed.morning.helloBatchID = dismissed;
    SuggestionState resting = state;
    resting.morning.restUntil = utc("2025-03-08T05:00:00Z");

    // Each variant starts from a new active() value and changes one field, so a Hide in the table
    // can be traced to that field.
    const auto with = [](auto change) {
        HelloSurroundings surroundings = active();
        change(surroundings);
        return surroundings;
    };
    const HelloSurroundings idle = with([](auto& s) { s.secondsSinceInput = 60; });
    const HelloSurroundings nearlyIdle = with([](auto& s) { s.secondsSinceInput = 59.9; });
    // NaN is neither below nor above 60, so the rule must be written to hide the greeting when the
    // idle time cannot be compared.
    const HelloSurroundings unknownIdle = with([](auto& s) { s.secondsSinceInput = std::nan(""); });
    const HelloSurroundings clockSkew = with([](auto& s) { s.secondsSinceInput = -3; });
    const HelloSurroundings homeOpen = with([](auto& s) { s.isHomeOpen = true; });
    const HelloSurroundings busy = with([](auto& s) { s.isBusy = true; });
    const HelloSurroundings signedOut = with([](auto& s) { s.signedIn = false; });

    using enum HelloDecision;
    // Noon and 60 seconds of idling only stop a greeting from coming up; one already showing
    // survives both and gets Show instead of ShowUnlessQuiet. An open home, a busy or signed-out
    // user, nothing pending, a rest, or a missing or different batch take it down even while it is
    // up.
    const struct {
        const char* name;
        // Being a reference, this can bind to the temporary in the "no batch" row, which lives as
        // long as the array because the rows are initialized with braces.
        const SuggestionState& state;
        // Passed separately from the state, whose batch holds no cards in these examples.
        qsizetype pending;
        const char* now;
        HelloSurroundings surroundings;
        bool showing;
        HelloDecision decision;
    } cases[] = {
        { "armed at 07:00, active", state, 2, "2025-03-07T06:00:00Z", active(), false, ShowUnlessQuiet },
        { "just before noon", state, 2, "2025-03-07T10:59:59Z", active(), false, ShowUnlessQuiet },
        { "noon", state, 2, "2025-03-07T11:00:00Z", active(), false, Hide },
        { "clock set before the batch", state, 2, "2025-03-07T05:59:00Z", active(), false, Hide },
        { "yesterday's batch the next morning", state, 2, "2025-03-08T07:00:00Z", active(), false, Hide },
        { "up after noon and idle", state, 2, "2025-03-07T15:00:00Z", idle, true, Show },
        { "59.9 s idle", state, 2, "2025-03-07T07:00:00Z", nearlyIdle, false, ShowUnlessQuiet },
        { "60 s idle", state, 2, "2025-03-07T07:00:00Z", idle, false, Hide },
        { "idle time unknown", state, 2, "2025-03-07T07:00:00Z", unknownIdle, false, Hide },
        { "negative idle time", state, 2, "2025-03-07T07:00:00Z", clockSkew, false, ShowUnlessQuiet },
        { "home open while up", state, 2, "2025-03-07T07:00:00Z", homeOpen, true, Hide },
        { "busy while up", state, 2, "2025-03-07T07:00:00Z", busy, true, Hide },
        { "signed out", state, 2, "2025-03-07T07:00:00Z", signedOut, true, Hide },
        { "away", state, 2, "2025-03-07T07:00:00Z", HelloSurroundings::away(), true, Hide },
        { "nothing pending", state, 0, "2025-03-07T07:00:00Z", active(), true, Hide },
        { "armed for another batch", unarmed, 2, "2025-03-07T07:00:00Z", active(), true, Hide },
        { "resting", resting, 2, "2025-03-07T07:00:00Z", active(), true, Hide },
        { "no batch", SuggestionState {}, 2, "2025-03-07T07:00:00Z", active(), true, Hide },
    };
    for (const auto& example : cases) {
        EXPECT_EQ(MorningRules::helloDecision(example.state, example.pending, utc(example.now), berlin,
                      example.surroundings, example.showing),
            example.decision)
            << example.name;
    }
}

TEST(MorningRulesTest, TheGreetingShowsOneFacePerAgentInOrderOfTheirFirstCards)
{
    const Chat first = wozzleChat(QStringLiteral("First"), 1);
    const Chat second = wozzleChat(QStringLiteral("Second"), 2);
    const Chat third = wozzleChat(QStringLiteral("Third"), 3);
    const Chat fourth = wozzleChat(QStringLiteral("Fourth"), 4);
    const QList<Chat> chats { fourth, third, second, first };
    const QList<Suggestion> pending { card(first, QStringLiteral("Answer Sam")), card(first, QStringLiteral("b")),
        card(second, QStringLiteral("c")), card(third, QStringLiteral("d")), card(fourth, QStringLiteral("e")) };

    // The chats are listed in reverse to show that faces follow the cards. The first agent has two
    // cards but one face, and the fourth is dropped because three faces are the limit, while the
    // line still counts all 5 cards.
    const auto greeting = MorningRules::hello(armed, pending, chats, QStringLiteral("Ada"));
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->looks, (QList<WozzleLook> { first.wozzle->look, second.wozzle->look, third.wozzle->look }));
    EXPECT_EQ(greeting->greeting, QStringLiteral("Morning, Ada."));
    EXPECT_EQ(greeting->line, QStringLiteral("5 ideas from your Velkins are ready."));
    EXPECT_EQ(greeting->preview, QStringLiteral("\u201CAnswer Sam\u201D"));
    EXPECT_EQ(greeting->batchID, armed);

    // This chat is not in the list, so its card brings no face but still counts as an idea and
    // gives the singular wording.
    const Chat gone = wozzleChat(QStringLiteral("Gone"));
    const auto lonely = MorningRules::hello(armed, { card(gone, QStringLiteral("Only")) }, chats, std::nullopt);
    ASSERT_TRUE(lonely);
    EXPECT_TRUE(lonely->looks.isEmpty());
    EXPECT_EQ(lonely->line, QStringLiteral("1 idea from your Velkins is ready."));
    EXPECT_EQ(lonely->greeting, QStringLiteral("Morning."));
    EXPECT_EQ(MorningRules::hello(armed, {}, chats, std::nullopt), std::nullopt);
}

TEST(MorningRulesTest, FirstNameIsTheFirstWordOfTheAccountElseTheFullName)
{
    // A first argument of nothing but white space counts as missing, so the first word of the full
    // name is used. With neither there is no name, and the greeting leaves out the comma too.
    EXPECT_EQ(MorningRules::firstName(QStringLiteral(" \t "), u"Ada Byron King"), QStringLiteral("Ada"));
    EXPECT_EQ(MorningRules::firstName(QStringLiteral("  Grace  "), u"Ada Byron"), QStringLiteral("Grace"));
    EXPECT_EQ(MorningRules::firstName(QStringLiteral("Grace\nHopper"), u""), QStringLiteral("Grace"));
    EXPECT_EQ(MorningRules::firstName(std::nullopt, u""), std::nullopt);
    EXPECT_EQ(MorningRules::greeting(QString()), QStringLiteral("Morning."));
    EXPECT_EQ(MorningRules::line(2), QStringLiteral("2 ideas from your Velkins are ready."));
}
