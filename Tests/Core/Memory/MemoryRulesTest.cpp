/*
 * Fixes the text rules for memory: how a raw line is tidied, how a long text is clipped, how a
 * text is fingerprinted and how a moment becomes a UTC day. Lengths are counted in UTF-16 units,
 * so both kinds of cut have to step back from a surrogate pair.
 */
#include "Core/Memory/MemoryFile.h"
#include "Core/Memory/MemoryRules.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace velkin;

// One "- " marker is removed, not several, and only when the space is there. CR and LF each become
// a space, so "\r\n" inside a line leaves two. What is left is cut to 200 units, and an empty
// result gives nothing.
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
    // The face takes two units. After 199 letters it would fill units 199 and 200, so a cut at 200
    // would split it and the whole pair goes; after 198 letters it ends exactly at the limit and
    // stays.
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

TEST(MemoryRulesTest, ClipAtLineCutsAtTheLastLineEndWithinReach)
{
    const auto withFeeds = [](qsizetype length, std::initializer_list<qsizetype> feeds) {
        QString text(length, u'a');
        for (const qsizetype at : feeds)
            text[at] = u'\n';
        return text;
    };
    // The line feed cut at is itself dropped, so a feed at 400 leaves 400 characters, and one at
    // index 1000 still counts. A feed at 0 would leave nothing, so the plain cut is used; a text
    // within the limit is returned whole.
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
    // About one hash in sixteen starts with a zero digit, so 200 tries are ample.
    for (int i = 0; i < 200 && !sawShort; ++i)
        sawShort = MemoryRules::fingerprint(QString::number(i)).size() < 16;
    EXPECT_TRUE(sawShort);

    // 23:30 at five hours behind UTC is 04:30 on the next day in UTC, which here also changes the
    // year.
    const QDateTime lateInNewYear(QDate(2025, 12, 31), QTime(23, 30), QTimeZone(-5 * 3600));
    EXPECT_EQ(MemoryRules::utcDay(lateInNewYear), QStringLiteral("2026-01-01"));
    EXPECT_EQ(MemoryRules::utcDay(QDateTime(QDate(987, 6, 5), QTime(1, 0), Qt::UTC)), QStringLiteral("0987-06-05"));
}
