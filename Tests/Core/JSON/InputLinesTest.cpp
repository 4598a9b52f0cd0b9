/*
 * Feeds chunks to InputLines and checks the lines it returns, with nullopt standing for one over
 * the limit.
 */
#include "Core/JSON/InputLines.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

using Lines = QList<std::optional<QByteArray>>;

} // namespace

TEST(InputLinesTest, SplitsAtLineFeedsAcrossChunks)
{
    InputLines lines(10);
    EXPECT_EQ(lines.feed("ab"), Lines {});
    EXPECT_EQ(lines.feed("c\n\nde\r\nf"), (Lines { QByteArray("abc"), QByteArray(""), QByteArray("de") }));
    EXPECT_EQ(lines.finish(), (Lines { QByteArray("f") }));
    EXPECT_EQ(lines.finish(), Lines {});
}

TEST(InputLinesTest, AnOverlongLineIsSkippedAndReportedOnce)
{
    InputLines lines(4);
    EXPECT_EQ(lines.feed("1234"), Lines {});
    // Four bytes just fit; the fifth reports the line at once, before its end arrives. What
    // follows, up to the line feed, is then swallowed without a second report.
    EXPECT_EQ(lines.feed("56"), (Lines { std::nullopt }));
    EXPECT_EQ(lines.feed("789"), Lines {});
    EXPECT_EQ(lines.feed("0\nok\n"), (Lines { QByteArray("ok") }));
    EXPECT_EQ(lines.feed("toolong"), (Lines { std::nullopt }));
    EXPECT_EQ(lines.finish(), Lines {});
}
