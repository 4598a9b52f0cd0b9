#include "Core/Memory/MemoryFile.h"
#include "Core/Memory/MemoryRules.h"
#include "Core/Support/UuidText.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velkin;

TEST(MemoryRulesTest, LineIsOneCleanLineOrNothing)
{
    const struct {
        QString raw;
        std::optional<QString> line;
    } cases[] = {
        { QStringLiteral("  - prefers short answers\n"), QStringLiteral("prefers short answers") },
        { QStringLiteral("- - nested"), QStringLiteral("- nested") },
        { QStringLiteral("two\r\nlines"), QStringLiteral("two  lines") },
        { QStringLiteral("-no space"), QStringLiteral("-no space") },
        { QStringLiteral("\r\n"), std::nullopt },
        { QStringLiteral("- "), std::nullopt },
        { QStringLiteral(" \t "), std::nullopt },
        { QString(250, u'a'), QString(200, u'a') },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoryRules::line(c.raw), c.line) << c.raw.toStdString();
}

TEST(MemoryRulesTest, LineNeverEndsInsideASurrogatePair)
{
    const QString face = QString::fromUtf16(u"\U0001F600");
    EXPECT_EQ(MemoryRules::line(QString(199, u'a') + face + QStringLiteral("bc")), QString(199, u'a'));
    EXPECT_EQ(MemoryRules::line(QString(198, u'a') + face + QStringLiteral("bc")), QString(198, u'a') + face);
}

TEST(MemoryRulesTest, MemoryFileRawValues)
{
    EXPECT_EQ(toString(MemoryFile::Profile), u"profile");
    EXPECT_EQ(toString(MemoryFile::Volatile), u"volatile");
    EXPECT_EQ(memoryFileFromString(u"volatile"), MemoryFile::Volatile);
    EXPECT_EQ(memoryFileFromString(u"Profile"), std::nullopt);
}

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

TEST(MemoryRulesTest, ClipAtLineCutsAtTheLastLineEndWithinReach)
{
    const auto withFeeds = [](qsizetype length, std::initializer_list<qsizetype> feeds) {
        QString text(length, u'a');
        for (const qsizetype at : feeds)
            text[at] = u'\n';
        return text;
    };
    const struct {
        const char* name;
        QString text;
        qsizetype expected;
    } cases[] = {
        { "line feeds at 400 and 1200", withFeeds(1500, { 400, 1200 }), 400 },
        { "a line feed exactly at the limit", withFeeds(1500, { 1000 }), 1000 },
        { "a line feed only at position 0", withFeeds(1500, { 0 }), 1000 },
        { "no line feed", withFeeds(1500, {}), 1000 },
        { "exactly the limit, line feeds and all", withFeeds(1000, { 10, 999 }), 1000 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MemoryRules::clipAtLine(c.text, 1000), c.text.first(c.expected)) << c.name;

    QString pairAtTheCut(1500, u'a');
    pairAtTheCut[999] = QChar(0xD83D);
    pairAtTheCut[1000] = QChar(0xDE00);
    EXPECT_EQ(MemoryRules::clipAtLine(pairAtTheCut, 1000), pairAtTheCut.first(999));
    EXPECT_EQ(MemoryRules::limit(MemoryFile::Profile), 3000);
    EXPECT_EQ(MemoryRules::limit(MemoryFile::Volatile), 2000);
}

TEST(MemoryRulesTest, FingerprintAndUtcDay)
{
    EXPECT_EQ(MemoryRules::fingerprint(u""), QStringLiteral("cbf29ce484222325"));
    EXPECT_EQ(MemoryRules::fingerprint(u"abc"), QStringLiteral("e71fa2190541574b"));
    // Leading zeros are dropped, so some hashes are shorter than 16 digits.
    bool sawShort = false;
    for (int i = 0; i < 200 && !sawShort; ++i)
        sawShort = MemoryRules::fingerprint(QString::number(i)).size() < 16;
    EXPECT_TRUE(sawShort);

    const QDateTime lateInNewYear(QDate(2025, 12, 31), QTime(23, 30), QTimeZone(-5 * 3600));
    EXPECT_EQ(MemoryRules::utcDay(lateInNewYear), QStringLiteral("2026-01-01"));
    EXPECT_EQ(MemoryRules::utcDay(QDateTime(QDate(987, 6, 5), QTime(1, 0), Qt::UTC)), QStringLiteral("0987-06-05"));
}

TEST(MemoryRulesTest, NewMessagesStopAtAnUnfinishedRun)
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
    const auto taken = MemoryRules::newMessages(agent, std::nullopt);
    ASSERT_EQ(taken.size(), 2);
    EXPECT_EQ(taken[0].text, QStringLiteral("check my inbox"));
    EXPECT_EQ(taken[1].text, QStringLiteral("try again"));

    Chat finished = agent;
    finished.messages[5].work->state = WozzleWork::State::Done;
    const auto later = MemoryRules::newMessages(finished, taken.last().timestamp);
    ASSERT_EQ(later.size(), 2);
    EXPECT_TRUE(later[0].work);
    EXPECT_EQ(later[1].text, QStringLiteral("and the calendar"));
    EXPECT_TRUE(MemoryRules::newMessages(finished, finished.messages.last().timestamp).isEmpty());
}

TEST(MemoryRulesTest, CandidatesSkipTheBusyChatAndTakeTheirTitles)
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

    const auto all = MemoryRules::candidates(chats, {}, std::nullopt);
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0].title, QStringLiteral("plan my trip"));
    EXPECT_EQ(all[1].title, QStringLiteral("Holidays"));
    EXPECT_EQ(all[2].title, QStringLiteral("Scout"));
    EXPECT_TRUE(all[2].isWozzle);

    const QMap<QString, QDateTime> cursors { { UuidText::format(plain.id), plain.messages.last().timestamp } };
    const auto rest = MemoryRules::candidates(chats, cursors, named.id);
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest[0].chatID, agent.id);
}

TEST(MemoryRulesTest, WhenAnUpdateIsDue)
{
    const QDateTime now = start.addSecs(1000);
    const auto fiveQuiet = candidate(exchangesEnding(5, 1000 - 120));
    MemoryState remembered;
    remembered.rememberedAt = now.addMSecs(-4900);
    MemoryState rememberedLong = remembered;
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
        EXPECT_EQ(MemoryRules::isDue(c.candidates, c.state, c.now), c.isDue) << c.name;
}

TEST(MemoryRulesTest, RunKeepsTheLatestChatsAndMessages)
{
    QList<MemoryCandidate> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(candidate({ user(QStringLiteral("chat %1").arg(i), 100 - i) }));
    const auto tenOfTwelve = MemoryRules::run(twelve, {});
    ASSERT_TRUE(tenOfTwelve);
    EXPECT_EQ(tenOfTwelve->request.chats.size(), 10);
    EXPECT_EQ(tenOfTwelve->cursors.size(), 10);
    EXPECT_FALSE(tenOfTwelve->cursors.contains(twelve[10].chatID));
    EXPECT_FALSE(tenOfTwelve->cursors.contains(twelve[11].chatID));
    // Oldest news first.
    EXPECT_EQ(tenOfTwelve->request.chats.first().messages.first().text, QStringLiteral("chat 9"));

    QList<ConversationMessage> fifty;
    for (int i = 0; i < 50; ++i)
        fifty.append(i % 2 ? assistant(QStringLiteral("%1").arg(i), i) : user(QStringLiteral("%1").arg(i), i));
    const auto busy = candidate(fifty);
    const auto forty = MemoryRules::run({ busy }, {});
    ASSERT_TRUE(forty);
    const auto& sent = forty->request.chats.first().messages;
    ASSERT_EQ(sent.size(), 40);
    EXPECT_EQ(sent.first(), (MemoryMessage { MemorySpeaker::User, QStringLiteral("10") }));
    EXPECT_EQ(sent.last(), (MemoryMessage { MemorySpeaker::Assistant, QStringLiteral("49") }));
    EXPECT_EQ(forty->cursors.value(busy.chatID), fifty.last().timestamp);
}

TEST(MemoryRulesTest, RunClipsTextsAndCarriesPendingLines)
{
    QList<RememberedLine> pending;
    for (int i = 0; i < 12; ++i)
        pending.append({ MemoryFile::Volatile, QStringLiteral("line %1").arg(i) });
    const auto onlyLines = MemoryRules::run({}, pending.first(3));
    ASSERT_TRUE(onlyLines);
    EXPECT_TRUE(onlyLines->request.chats.isEmpty());
    EXPECT_TRUE(onlyLines->cursors.isEmpty());
    EXPECT_EQ(onlyLines->request.remembered, pending.first(3));
    EXPECT_EQ(MemoryRules::run({}, pending)->request.remembered, pending.first(10));
    EXPECT_FALSE(MemoryRules::run({}, {}));

    MemoryCandidate long_ = candidate({ user(QStringLiteral("  ") + QString(1200, u'x') + QStringLiteral("\n"), 1) });
    long_.title = QString(70, u't');
    long_.isWozzle = true;
    const auto clipped = MemoryRules::run({ long_ }, {});
    ASSERT_TRUE(clipped);
    const MemoryChat& sent = clipped->request.chats.first();
    EXPECT_EQ(sent.title, QString(60, u't'));
    EXPECT_TRUE(sent.isWozzle);
    EXPECT_EQ(sent.messages.first().text, QString(1000, u'x'));
}
