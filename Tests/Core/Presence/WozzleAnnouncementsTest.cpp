/*
 * Checks what is spoken and what a bubble shows when an agent's run starts, ends or needs the
 * user. The event and the chat's messages give make() its wording, and the context then removes
 * the line, the bubble or both. The line quotes only the first sentence of a reply, while the
 * bubble can carry more. Routine runs are recognised separately, from the event's origin or from
 * the runs in the chat.
 */
#include "Core/Presence/WozzleAnnouncements.h"

#include "Core/Wozzles/WozzleChatFixture.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using State = WozzleWork::State;
using Origin = WozzleRunOrigin;

// Speaking and the bubble are on and nothing suppresses them; tests that need less change a copy.
const AnnouncementContext everything { true, true, false, false, false };

std::optional<QString> text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

ConversationMessage doneWith(QString reply, QStringList questions = {})
{
    WozzleWork run = fixture::work(State::Done);
    run.questions = std::move(questions);
    return fixture::runMessage(run, std::move(reply));
}

TEST(WozzleAnnouncementsTest, SaysWhatHappenedToTheRun)
{
    const QUuid id = QUuid::createUuid();
    // The double space and the line break check that a run of blanks becomes one space.
    const ConversationMessage twoSentences = doneWith(QStringLiteral("Made the site.  It has\nthree pages."));
    // Of the origins only voice and suggestion speak, and only voice gives the name. Questions
    // take the place of the reply: "Drafted." appears nowhere, and the bubble shows just the first
    // question of three. A reply of blanks counts as empty, and a chat with no message still gets
    // the bare "Scout's done."
    const struct {
        const char* name;
        WozzleEvent event;
        QList<ConversationMessage> messages;
        Announcement expected;
    } cases[] = {
        { "started by voice", WozzleEvent::started(id, Origin::Voice), {}, { text("Scout's on it."), std::nullopt } },
        { "started from a suggestion", WozzleEvent::started(id, Origin::Suggestion), {}, { text("On it."), std::nullopt } },
        { "started by a routine", WozzleEvent::started(id, Origin::Routine), {}, Announcement::none() },
        { "started by a hand-off", WozzleEvent::started(id, Origin::HandOff), {}, Announcement::none() },
        { "started by typing", WozzleEvent::started(id, Origin::Typed), {}, Announcement::none() },
        { "started by the intro", WozzleEvent::started(id, Origin::Onboarding), {}, Announcement::none() },
        { "failed", WozzleEvent::ended(id, State::Failed), { fixture::runMessage(State::Failed, QStringLiteral("x")) },
            { text("Scout hit a snag."), std::nullopt } },
        { "stopped", WozzleEvent::ended(id, State::Stopped), { fixture::runMessage(State::Stopped, QStringLiteral("x")) },
            Announcement::none() },
        { "done", WozzleEvent::ended(id, State::Done), { twoSentences },
            { text("Scout's done. Made the site."), text("Made the site. It has three pages.") } },
        { "done with one question", WozzleEvent::ended(id, State::Done),
            { doneWith(QStringLiteral("Drafted."), { QStringLiteral("Which\ndate?") }) },
            { text("Scout did what it could and has a question."), text("Which date?") } },
        { "done with three questions", WozzleEvent::ended(id, State::Done),
            { doneWith(QStringLiteral("Drafted."), { QStringLiteral("A?"), QStringLiteral("B?"), QStringLiteral("C?") }) },
            { text("Scout did what it could and has a few questions."), text("A?") } },
        { "done with an empty reply", WozzleEvent::ended(id, State::Done), { doneWith(QStringLiteral(" \n ")) },
            { text("Scout's done."), std::nullopt } },
        { "done but the record is gone", WozzleEvent::ended(id, State::Done), {}, { text("Scout's done."), std::nullopt } },
        { "needs you", WozzleEvent::needsYou(id), {}, { text("Scout needs your OK."), std::nullopt } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleAnnouncements::make(c.event, fixture::agentChat(c.messages), everything), c.expected) << c.name;
}

TEST(WozzleAnnouncementsTest, TheContextRemovesTheLineTheBubbleOrEverything)
{
    const QUuid id = QUuid::createUuid();
    const Chat chat = fixture::agentChat({ doneWith(QStringLiteral("Made it.")) });
    const WozzleEvent done = WozzleEvent::ended(id, State::Done);
    const Announcement full { text("Scout's done. Made it."), text("Made it.") };
    // The removals below mean something only if both parts are there to begin with, so the test
    // stops here otherwise.
    ASSERT_EQ(WozzleAnnouncements::make(done, chat, everything), full);
    // Changes a fresh copy of the full context, so each check differs from it in one field alone.
    const auto with = [](auto change) {
        AnnouncementContext context = everything;
        change(context);
        return context;
    };
    EXPECT_TRUE(WozzleAnnouncements::make(done, chat, with([](auto& c) { c.isQuiet = true; })).isEmpty());
    EXPECT_TRUE(WozzleAnnouncements::make(done, chat, with([](auto& c) { c.isOnboarding = true; })).isEmpty());
    EXPECT_EQ(WozzleAnnouncements::make(done, chat, with([](auto& c) { c.speaks = false; })),
        (Announcement { std::nullopt, full.bubble }));
    EXPECT_EQ(WozzleAnnouncements::make(done, chat, with([](auto& c) { c.showsBubble = false; })),
        (Announcement { full.line, std::nullopt }));
    // An open chat removes the bubble only; the line is still spoken.
    EXPECT_EQ(WozzleAnnouncements::make(done, chat, with([](auto& c) { c.isChatShown = true; })),
        (Announcement { full.line, std::nullopt }));
    Chat lostProfile = chat;
    // Without a profile nothing is announced, not even needs-you, which otherwise works without
    // any message.
    lostProfile.wozzle.reset();
    EXPECT_TRUE(WozzleAnnouncements::make(WozzleEvent::needsYou(id), lostProfile, everything).isEmpty());
}

TEST(WozzleAnnouncementsTest, KnowsWhichEventsBelongToRoutineRuns)
{
    const QUuid id = QUuid::createUuid();
    WozzleWork routineRun = fixture::work(State::Done);
    routineRun.routineID = QUuid::createUuid();
    // The routine run is the older one, so matching by state and taking the newest run give
    // different answers.
    const Chat chat = fixture::agentChat({ fixture::runMessage(routineRun), fixture::runMessage(State::Failed) });
    // A start is judged by the event's origin, as the chat here has no run to look at.
    EXPECT_TRUE(WozzleAnnouncements::isRoutineRun(WozzleEvent::started(id, Origin::Routine), fixture::agentChat()));
    EXPECT_FALSE(WozzleAnnouncements::isRoutineRun(WozzleEvent::started(id, Origin::Voice), chat));
    // An end is matched to a run of the same state: Done finds the routine run although the failed
    // one is newer, and Stopped finds none, which gives false.
    EXPECT_TRUE(WozzleAnnouncements::isRoutineRun(WozzleEvent::ended(id, State::Done), chat));
    EXPECT_FALSE(WozzleAnnouncements::isRoutineRun(WozzleEvent::ended(id, State::Failed), chat));
    EXPECT_FALSE(WozzleAnnouncements::isRoutineRun(WozzleEvent::ended(id, State::Stopped), chat));
    // Needs-you belongs to the newest run of any state.
    EXPECT_FALSE(WozzleAnnouncements::isRoutineRun(WozzleEvent::needsYou(id), chat));
    EXPECT_TRUE(
        WozzleAnnouncements::isRoutineRun(WozzleEvent::needsYou(id), fixture::agentChat({ fixture::runMessage(routineRun) })));
    EXPECT_FALSE(WozzleAnnouncements::isRoutineRun(WozzleEvent::needsYou(id), fixture::agentChat()));
}

TEST(WozzleAnnouncementsTest, ClippedCutsAtTheLastSpaceWithinTheLimit)
{
    // 396 letters, a space and "bcd" make exactly 400 characters.
    const QString word400 = QString(396, u'a') + QStringLiteral(" bcd");
    // The ellipsis comes on top of the limit. With limit 9, "one two three" is cut to "one two t"
    // and then back to the last space. A space just after the limit is not considered, so a last
    // word that fits exactly is dropped too. The limit counts grapheme clusters: e with its
    // combining accent is two UTF-16 units but one character.
    const struct {
        const char* name;
        QString text;
        qsizetype limit;
        QString expected;
    } cases[] = {
        { "fits", QStringLiteral("short text"), 10, QStringLiteral("short text") },
        { "cut at the last space", QStringLiteral("one two three"), 9, QStringLiteral("one two…") },
        { "the 10th character ends a word and a space follows", QStringLiteral("one two th ree"), 10,
            QStringLiteral("one two…") },
        { "no space: cut inside the word", QStringLiteral("abcdefghij"), 4, QStringLiteral("abcd…") },
        { "blanks before the cut are trimmed", QStringLiteral("one  \t two"), 7, QStringLiteral("one…") },
        { "400 characters ending a word, then a space", word400 + QStringLiteral(" more"), 400, QString(396, u'a') + u'…' },
        { "grapheme clusters", QString::fromUtf8("e\xCC\x81").repeated(5) + QStringLiteral(" x"), 5,
            QString::fromUtf8("e\xCC\x81").repeated(5) + u'…' },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleAnnouncements::clipped(c.text, c.limit), c.expected) << c.name;
}

TEST(WozzleAnnouncementsTest, FirstSentenceEndsAtAMarkBeforeASpaceOrTheEnd)
{
    // The dot in "v2.1" and the first mark in "Wow!Great." have no blank after them, so neither
    // ends the sentence. Runs of blanks become one space, leading ones go, and with no closing
    // mark the whole text is returned.
    const struct {
        const char* text;
        const char* sentence;
    } cases[] = {
        { "Made it. Then more.", "Made it." },
        { "  Made\n\nit!  And more", "Made it!" },
        { "Is it done? Yes", "Is it done?" },
        { "Updated to v2.1 today", "Updated to v2.1 today" },
        { "Wow!Great. Next", "Wow!Great." },
        { "No closing mark", "No closing mark" },
        { "Ends here.", "Ends here." },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleAnnouncements::firstSentence(QString::fromUtf8(c.text)), QString::fromUtf8(c.sentence)) << c.text;
    // 201 characters without a space, so the cut falls inside the word after 160, and the ellipsis
    // is added to that.
    const QString longSentence = QString(200, u'x') + u'.';
    EXPECT_EQ(WozzleAnnouncements::firstSentence(longSentence), QString(160, u'x') + u'…');
}

} // namespace
} // namespace velkin
