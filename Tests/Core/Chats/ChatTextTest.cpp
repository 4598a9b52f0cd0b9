#include "Core/Chats/ChatText.h"

#include "MessageFixture.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace velkin {
namespace {

const QTimeZone newYork("America/New_York");

QDateTime inNewYork(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2025, month, day), QTime(hour, minute), newYork);
}

TEST(ChatTextTitle, CollapsesWhiteSpaceAndCutsLongTextAtAWordEnd)
{
    const QString forty = QStringLiteral("Plan the trip to Lisbon for next spring!");
    ASSERT_EQ(forty.size(), 40);
    const struct {
        std::optional<QString> text;
        QString expected;
    } cases[] = {
        {QStringLiteral("  Hello   there\nfriend \t"), QStringLiteral("Hello there friend")},
        {std::nullopt, QStringLiteral("New chat")},
        {QStringLiteral(" \n\t "), QStringLiteral("New chat")},
        {forty, forty},
        // 41 characters: the cut falls before "spring!", the last space within 40.
        {forty + u'!', QStringLiteral("Plan the trip to Lisbon for next…")},
        {QString(50, u'x'), QString(40, u'x') + u'…'},
        // Characters, not UTF-16 units: 40 accented letters of two units each fit.
        {QString::fromUtf8("e\xCC\x81").repeated(40), QString::fromUtf8("e\xCC\x81").repeated(40)},
        {QString::fromUtf8("e\xCC\x81").repeated(41), QString::fromUtf8("e\xCC\x81").repeated(40) + u'…'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatText::title(c.text), c.expected) << c.text.value_or(QStringLiteral("<absent>")).toStdString();
}

TEST(ChatTextFormat, WritesEnglishWhateverTheDefaultLocale)
{
    const QLocale original;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const Calendar calendar(newYork);
    const QDateTime now = inNewYork(3, 12, 10, 30);

    EXPECT_EQ(ChatText::clockTime(inNewYork(3, 3, 15, 5), calendar), QStringLiteral("3:05 PM"));
    EXPECT_EQ(ChatText::clockTime(inNewYork(3, 3, 0, 7), calendar), QStringLiteral("12:07 AM"));
    EXPECT_EQ(ChatText::rowTime(inNewYork(3, 10, 9, 0), now, calendar), QStringLiteral("Monday"));
    EXPECT_EQ(ChatText::dividerLabel(inNewYork(3, 1, 7, 0), now, calendar), QStringLiteral("Mar 1 7:00 AM"));
    QLocale::setDefault(original);
}

TEST(ChatTextFormat, ClockTimeIsInTheCalendarsZone)
{
    const QDateTime noonUtc(QDate(2025, 7, 1), QTime(12, 0), QTimeZone::utc());
    EXPECT_EQ(ChatText::clockTime(noonUtc, Calendar(QTimeZone::utc())), QStringLiteral("12:00 PM"));
    EXPECT_EQ(ChatText::clockTime(noonUtc, Calendar(newYork)), QStringLiteral("8:00 AM"));
}

TEST(ChatTextRowTime, PicksClockYesterdayWeekdayOrDate)
{
    // Wednesday, three days after the clocks went forward.
    const QDateTime now = inNewYork(3, 12, 10, 30);
    const Calendar local(newYork);
    const Calendar utc(QTimeZone::utc());
    const struct {
        const char* name;
        QDateTime date;
        const Calendar& calendar;
        QString expected;
    } cases[] = {
        {"earlier today", inNewYork(3, 12, 8, 15), local, QStringLiteral("8:15 AM")},
        {"start of today", inNewYork(3, 12, 0, 0), local, QStringLiteral("12:00 AM")},
        {"later today", inNewYork(3, 12, 23, 45), local, QStringLiteral("11:45 PM")},
        {"yesterday 23:59", inNewYork(3, 11, 23, 59), local, QStringLiteral("Yesterday")},
        {"yesterday 00:00", inNewYork(3, 11, 0, 0), local, QStringLiteral("Yesterday")},
        {"two days ago", inNewYork(3, 10, 9, 0), local, QStringLiteral("Monday")},
        {"six days ago, first moment", inNewYork(3, 6, 0, 0), local, QStringLiteral("Thursday")},
        {"seven days ago, last minute", inNewYork(3, 5, 23, 59), local, QStringLiteral("3/5/25")},
        {"tomorrow", inNewYork(3, 13, 9, 0), local, QStringLiteral("3/13/25")},
        {"last year", inNewYork(1, 2, 9, 0).addYears(-1), local, QStringLiteral("1/2/24")},
        // 22:00 on the 11th in New York is 02:00 on the 12th in UTC.
        {"yesterday here, today in UTC", inNewYork(3, 11, 22, 0), utc, QStringLiteral("2:00 AM")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatText::rowTime(c.date, now, c.calendar), c.expected) << c.name;
}

TEST(ChatTextDividerLabel, PutsTheClockTimeAfterTheDay)
{
    const QDateTime now = inNewYork(3, 12, 10, 30);
    const Calendar calendar(newYork);
    const struct {
        QDateTime date;
        QString expected;
    } cases[] = {
        {inNewYork(3, 12, 15, 5), QStringLiteral("Today 3:05 PM")},
        {inNewYork(3, 11, 9, 5), QStringLiteral("Yesterday 9:05 AM")},
        {inNewYork(3, 9, 18, 0), QStringLiteral("Sunday 6:00 PM")},
        {inNewYork(3, 5, 7, 0), QStringLiteral("Mar 5 7:00 AM")},
        {inNewYork(3, 13, 7, 0), QStringLiteral("Mar 13 7:00 AM")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatText::dividerLabel(c.date, now, calendar), c.expected) << c.expected.toStdString();
}

TEST(ChatTextGreeting, WordFollowsTheHourAndNameIsTheFirstWord)
{
    const Calendar local(newYork);
    const Calendar utc(QTimeZone::utc());
    const struct {
        QString fullName;
        QDateTime at;
        const Calendar& calendar;
        QString expected;
    } cases[] = {
        {QStringLiteral("Ada Lovelace"), inNewYork(3, 12, 0, 0), local, QStringLiteral("Morning, Ada.")},
        {QStringLiteral("Ada Lovelace"), inNewYork(3, 12, 11, 59), local, QStringLiteral("Morning, Ada.")},
        {QStringLiteral("Ada Lovelace"), inNewYork(3, 12, 12, 0), local, QStringLiteral("Afternoon, Ada.")},
        {QStringLiteral("Ada Lovelace"), inNewYork(3, 12, 16, 59), local, QStringLiteral("Afternoon, Ada.")},
        {QStringLiteral("Ada Lovelace"), inNewYork(3, 12, 17, 0), local, QStringLiteral("Evening, Ada.")},
        {QStringLiteral("Ada Lovelace"), inNewYork(3, 12, 23, 59), local, QStringLiteral("Evening, Ada.")},
        // 11:59 in New York is 15:59 in UTC.
        {QStringLiteral("Ada Lovelace"), inNewYork(3, 12, 11, 59), utc, QStringLiteral("Afternoon, Ada.")},
        {QStringLiteral("  \tGrace   Hopper "), inNewYork(3, 12, 9, 0), local, QStringLiteral("Morning, Grace.")},
        {QStringLiteral("   "), inNewYork(3, 12, 9, 0), local, QStringLiteral("Morning.")},
        {QString(), inNewYork(3, 12, 20, 0), local, QStringLiteral("Evening.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChatText::greeting(c.fullName, c.at, c.calendar), c.expected) << c.expected.toStdString();
}

TEST(ChatTextDividerIndices, MarksTheFirstMessageAndGapsOfMoreThanAnHour)
{
    EXPECT_TRUE(ChatText::dividerIndices({}).isEmpty());

    using Role = ConversationMessage::Role;
    QList<ConversationMessage> messages;
    for (const qint64 seconds : {0, 3600, 7201, 7000, 10601})
        messages.append(fixture::message(Role::User, QStringLiteral("hi"), seconds));
    // Exactly one hour adds none, an earlier timestamp adds none, 3601 s adds one.
    EXPECT_EQ(ChatText::dividerIndices(messages), (QList<qsizetype>{0, 2, 4}));

    // Half a second past the hour is already more than an hour.
    messages = {fixture::message(Role::User, QStringLiteral("a")), fixture::message(Role::User, QStringLiteral("b"))};
    messages[1].timestamp = messages[0].timestamp.addMSecs(3'600'500);
    EXPECT_EQ(ChatText::dividerIndices(messages), (QList<qsizetype>{0, 1}));
}

} // namespace
} // namespace velkin
