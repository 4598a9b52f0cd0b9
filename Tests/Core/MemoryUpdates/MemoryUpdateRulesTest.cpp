/*
 * Covers the path from chats to a memory update request. newMessages picks what a chat has to
 * offer after its cursor, candidates does this for a list of chats, isDue decides whether to send
 * now, and run builds the request together with the cursors that mark what it covered. A cursor is
 * the timestamp of the last message taken, so the tests place messages at exact seconds after one
 * fixed start.
 */
#include "Core/MemoryUpdates/MemoryUpdateRules.h"
#include "Core/Support/UuidText.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

const QDateTime start(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC);

ConversationMessage message(ConversationMessage::Role role, QString text, int second)
{
    ConversationMessage made;
    made.id = QUuid::createUuid();
    made.role = role;
    made.text = std::move(text);
    made.timestamp = start.addSecs(second);
    return made;
}

ConversationMessage user(QString text, int second)
{
    return message(ConversationMessage::Role::User, std::move(text), second);
}

ConversationMessage assistant(QString text, int second)
{
    return message(ConversationMessage::Role::Assistant, std::move(text), second);
}

// The reply has text in every state, so a test that sees it left out knows the state was the
// reason.
ConversationMessage run(WozzleWork::State state, int second)
{
    ConversationMessage reply = assistant(QStringLiteral("Found three new mails."), second);
    WozzleWork work;
    work.state = state;
    reply.work = work;
    return reply;
}

Chat chat(QList<ConversationMessage> messages, std::optional<QString> customTitle = std::nullopt)
{
    Chat made;
    made.id = QUuid::createUuid();
    made.customTitle = std::move(customTitle);
    made.createdAt = start;
    made.messages = std::move(messages);
    return made;
}

// Builds question and answer pairs one second apart, with the last answer exactly at lastSecond.
// The numbers count down, so "question 1" is the newest. For 5 pairs ending at 880, the first
// question is at 871 and the last answer at 880.
QList<ConversationMessage> exchangesEnding(int count, int lastSecond)
{
    QList<ConversationMessage> messages;
    for (int i = count; i > 0; --i) {
        messages.append(user(QStringLiteral("question %1").arg(i), lastSecond - 2 * i + 1));
        messages.append(assistant(QStringLiteral("answer %1").arg(i), lastSecond - 2 * i + 2));
    }
    return messages;
}

MemoryCandidate candidate(QList<ConversationMessage> messages)
{
    return { QUuid::createUuid(), QStringLiteral("Chat"), false, std::move(messages) };
}

} // namespace

// A failed run, a blank reply and a note are passed over, but a working run ends the list, and the
// user's message after it waits too. Taking that message would move the cursor to second 7, past
// the run at second 6, and the run's reply would then never be picked up.
TEST(MemoryUpdateRulesTest, NewMessagesStopAtAnUnfinishedRun)
{
    const Chat agent = chat({
        user(QStringLiteral("check my inbox"), 1),
        run(WozzleWork::State::Failed, 2),
        assistant(QStringLiteral("   \n"), 3),
        [] { auto note = assistant(QStringLiteral("↻ Inbox"), 4); note.isNote = true; return note; }(),
        user(QStringLiteral("try again"), 5),
        run(WozzleWork::State::Working, 6),
        user(QStringLiteral("and the calendar"), 7),
    });
    const auto taken = MemoryUpdateRules::newMessages(agent, std::nullopt);
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[0].text, QStringLiteral("check my inbox"));
    EXPECT_EQ(taken[1].text, QStringLiteral("try again"));

    // Message 5 is the working run. Once it is done, reading on from the cursor at second 5 gives
    // the reply and the message that waited behind it.
    Chat finished = agent;
    finished.messages[5].work->state = WozzleWork::State::Done;
    const auto later = MemoryUpdateRules::newMessages(finished, taken.last().timestamp);
    ASSERT_EQ(later.size(), 2);
    EXPECT_TRUE(later[0].work);
    EXPECT_EQ(later[1].text, QStringLiteral("and the calendar"));
    // The cursor is exclusive: a message at exactly that time counts as already taken.
    EXPECT_TRUE(MemoryUpdateRules::newMessages(finished, finished.messages.last().timestamp).isEmpty());
}

TEST(MemoryUpdateRulesTest, CandidatesSkipTheBusyChatAndTakeTheirTitles)
{
    Chat plain = chat({ assistant(QStringLiteral("Hi"), 1), user(QStringLiteral("plan my   trip"), 2) });
    Chat named = chat({ user(QStringLiteral("hello"), 3) }, QStringLiteral("Holidays"));
    Chat agent = chat({ user(QStringLiteral("hello"), 4) });
    agent.wozzle = WozzleProfile {
        .name = QStringLiteral("Scout"),
        .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal),
    };
    Chat quiet = chat({});
    const QList<Chat> chats { plain, named, agent, quiet };

    // The chat without messages gives no candidate. An untitled chat is named after the user's
    // message, not the assistant's earlier "Hi", with runs of spaces collapsed; a custom title or
    // the Wozzle's name is used where there is one.
    const auto all = MemoryUpdateRules::candidates(chats, {}, std::nullopt);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].title, QStringLiteral("plan my trip"));
    EXPECT_EQ(all[1].title, QStringLiteral("Holidays"));
    EXPECT_EQ(all[2].title, QStringLiteral("Scout"));
    EXPECT_TRUE(all[2].isWozzle);

    // Cursors are keyed by UuidText::format of the chat's id, so a key in another spelling would
    // not be found. Here plain is read to its end and named is the busy chat, which leaves agent.
    const QMap<QString, QDateTime> cursors { { UuidText::format(plain.id), plain.messages.last().timestamp } };
    const auto rest = MemoryUpdateRules::candidates(chats, cursors, named.id);
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0].chatID, agent.id);
}

// Two separate triggers are tried. Exchanges make an update due at once when there are six, while
// five need more than 120 s of quiet. A remember request makes it due after 5 s, provided there is
// a chat or a pending line to send.
TEST(MemoryUpdateRulesTest, WhenAnUpdateIsDue)
{
    const QDateTime now = start.addSecs(1000);
    // The last answer is at second 880 and now is second 1000, which is exactly 120 s of quiet and
    // not yet enough; one millisecond more is.
    const auto fiveQuiet = candidate(exchangesEnding(5, 1000 - 120));
    MemoryState remembered;
    remembered.rememberedAt = now.addMSecs(-4900);
    MemoryState rememberedLong = remembered;
    // This limit is inclusive, unlike the quiet time: exactly 5 s is enough.
    rememberedLong.rememberedAt = now.addSecs(-5);
    MemoryState withPending = rememberedLong;
    withPending.pending = { { MemoryFile::Profile, QStringLiteral("likes tea") } };

    const struct {
        const char* name;
        QList<MemoryCandidate> candidates;
        MemoryState state;
        QDateTime now;
        bool isDue;
    } cases[] = {
        { "five exchanges, 120 s quiet", { fiveQuiet }, {}, now, false },
        { "five exchanges, 120.001 s quiet", { fiveQuiet }, {}, now.addMSecs(1), true },
        { "six exchanges at once", { candidate(exchangesEnding(6, 1000)) }, {}, now, true },
        { "no exchange never by itself", { candidate({ user(QStringLiteral("hi"), 0) }) }, {}, now, false },
        { "remember 4.9 s ago", { candidate({ user(QStringLiteral("hi"), 999) }) }, remembered, now, false },
        { "remember 5 s ago with a chat", { candidate({ user(QStringLiteral("hi"), 999) }) }, rememberedLong, now, true },
        { "remember 5 s ago with a pending line", {}, withPending, now, true },
        { "remember with nothing to send", {}, rememberedLong, now.addSecs(3600), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoryUpdateRules::isDue(c.candidates, c.state, c.now), c.isDue) << c.name;
}

TEST(MemoryUpdateRulesTest, RunKeepsTheLatestChatsAndMessages)
{
    QList<MemoryCandidate> twelve;
    // Each chat's message is a second older than the one before, so chat 0 has the newest news and
    // chats 10 and 11 are the two that do not fit.
    for (int i = 0; i < 12; ++i)
        twelve.append(candidate({ user(QStringLiteral("chat %1").arg(i), 100 - i) }));
    const auto tenOfTwelve = MemoryUpdateRules::run(twelve, {});
    ASSERT_TRUE(tenOfTwelve);
    EXPECT_EQ(tenOfTwelve->request.chats.size(), 10);
    EXPECT_EQ(tenOfTwelve->cursors.size(), 10);
    // A chat that was left out must get no cursor, or its messages would count as sent and be lost
    // to the next update.
    EXPECT_FALSE(tenOfTwelve->cursors.contains(twelve[10].chatID));
    EXPECT_FALSE(tenOfTwelve->cursors.contains(twelve[11].chatID));
    // Oldest news first.
    EXPECT_EQ(tenOfTwelve->request.chats.first().messages.first().text, QStringLiteral("chat 9"));

    QList<ConversationMessage> fifty;
    // The text is the message's index and even ones are the user's. The latest 40 of 50 are
    // therefore 10 to 49, starting with a user message.
    for (int i = 0; i < 50; ++i)
        fifty.append(i % 2 ? assistant(QStringLiteral("%1").arg(i), i) : user(QStringLiteral("%1").arg(i), i));
    const auto busy = candidate(fifty);
    const auto forty = MemoryUpdateRules::run({ busy }, {});
    ASSERT_TRUE(forty);
    const auto& sent = forty->request.chats.first().messages;
    ASSERT_EQ(sent.size(), 40);
    EXPECT_EQ(sent.first(), (MemoryMessage { MemorySpeaker::User, QStringLiteral("10") }));
    EXPECT_EQ(sent.last(), (MemoryMessage { MemorySpeaker::Assistant, QStringLiteral("49") }));
    // The cursor moves to the newest message although the first ten were not sent, so those ten
    // are not offered again.
    EXPECT_EQ(forty->cursors.value(busy.chatID), fifty.last().timestamp);
}

TEST(MemoryUpdateRulesTest, RunClipsTextsAndCarriesPendingLines)
{
    QList<RememberedLine> pending;
    for (int i = 0; i < 12; ++i)
        pending.append({ MemoryFile::Volatile, QStringLiteral("line %1").arg(i) });
    // Pending lines are enough for a request without any chat. At most ten are carried, taken from
    // the front of the list, and with neither chats nor lines there is no request at all.
    const auto onlyLines = MemoryUpdateRules::run({}, pending.first(3));
    ASSERT_TRUE(onlyLines);
    EXPECT_TRUE(onlyLines->request.chats.isEmpty());
    EXPECT_TRUE(onlyLines->cursors.isEmpty());
    EXPECT_EQ(onlyLines->request.remembered, pending.first(3));
    EXPECT_EQ(MemoryUpdateRules::run({}, pending)->request.remembered, pending.first(10));
    EXPECT_FALSE(MemoryUpdateRules::run({}, {}));

    // Trimming has to come before clipping to 1000: done the other way round, the two leading
    // spaces would use up part of the limit and leave 998 letters. The title has its own limit of
    // 60.
    MemoryCandidate long_ = candidate({ user(QStringLiteral("  ") + QString(1200, u'x') + QStringLiteral("\n"), 1) });
    long_.title = QString(70, u't');
    long_.isWozzle = true;
    const auto clipped = MemoryUpdateRules::run({ long_ }, {});
    ASSERT_TRUE(clipped);
    const MemoryChat& sent = clipped->request.chats.first();
    EXPECT_EQ(sent.title, QString(60, u't'));
    EXPECT_TRUE(sent.isWozzle);
    EXPECT_EQ(sent.messages.first().text, QString(1000, u'x'));
}
