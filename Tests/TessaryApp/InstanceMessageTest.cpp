/*
 * Checks the one-line text form of InstanceMessage in both directions: line() writes a request and
 * read() takes it back, each returning nothing for what it refuses. Both sides are tested, because
 * a line that arrives need not have been written by line().
 */
#include "TessaryApp/InstanceMessage.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

InstanceMessage link(const QString& text)
{
    return InstanceMessage { InstanceMessage::OpenLink { text } };
}

TEST(InstanceMessageTest, EachRequestReadsBackAsWritten)
{
    const InstanceMessage messages[] = {
        { InstanceMessage::OpenHome {} },
        link(QStringLiteral("velkin://signed-in?state=a%20b&ticket=t")),
        link(QStringLiteral("VELKIN://sign-in-failed?reason=expired")),
    };
    for (const InstanceMessage& message : messages) {
        // line() ends with a line feed and read() expects the text without it, hence the chopped
        // byte.
        const std::optional<QByteArray> line = message.line();
        ASSERT_TRUE(line && line->endsWith('\n'));
        EXPECT_EQ(InstanceMessage::read(QByteArrayView(*line).chopped(1)), message) << line->constData();
    }
}

TEST(InstanceMessageTest, AnythingButTheTwoRequestsIsRefused)
{
    // "home" has to match exactly, while the link's scheme may be in any letter case, as the test
    // above shows. The last entry gives its length, 33, because the array would otherwise end at
    // the null byte.
    const QByteArray lines[] = {
        "",
        "home ",
        "HOME",
        "open",
        "link",
        "link ",
        "link https://velkin.example/",
        "link velkin",
        "link velkin://signed-in?\xff\xfe",
        "link velkin://[bad",
        "link velkin://signed-in?state=s\rhome",
        QByteArray("link velkin://signed-in?state=s\0x", 33),
    };
    for (const QByteArray& line : lines)
        EXPECT_EQ(InstanceMessage::read(line), std::nullopt) << line.constData();
}

TEST(InstanceMessageTest, ALinkWithAControlCharacterIsNeverWritten)
{
    // With a line feed, the "home" after it would arrive as a request of its own.
    for (const char16_t control : { u'\n', u'\r', u'\0', u'\x1B' })
        EXPECT_FALSE(link(QStringLiteral("velkin://signed-in?state=s") + QChar(control) + QStringLiteral("home")).line())
            << int(control);
}

TEST(InstanceMessageTest, ALinkLongerThanTheLimitIsNeverWrittenOrRead)
{
    const QString prefix = QStringLiteral("velkin://signed-in?ticket=");
    // sizeof counts the null byte after "link ", so it gives 6: five characters, plus one that
    // makes room for the line feed. The longest line therefore has exactly `lineLimit` bytes.
    const qsizetype room = InstanceMessage::lineLimit - qsizetype(sizeof("link ")) - prefix.size();
    const std::optional<QByteArray> longest = link(prefix + QString(room, u'x')).line();
    ASSERT_TRUE(longest);
    EXPECT_EQ(longest->size(), InstanceMessage::lineLimit);
    EXPECT_TRUE(InstanceMessage::read(QByteArrayView(*longest).chopped(1)));
    // One more character makes the line `lineLimit` bytes long even without its line feed, so both
    // writing and reading refuse it.
    EXPECT_FALSE(link(prefix + QString(room + 1, u'x')).line());
    // One byte past the limit, line feed included, is refused however it came.
    EXPECT_FALSE(InstanceMessage::read(QByteArray("link ") + (prefix + QString(room + 1, u'x')).toUtf8()));
}

} // namespace
} // namespace velkin
