#include "Core/Wozzles/WozzleResultParser.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QStringList texts(std::initializer_list<const char*> utf8)
{
    QStringList result;
    for (const char* item : utf8)
        result.append(text(item));
    return result;
}

TEST(WozzleResultParserTest, SplitsTheTrailingTagLinesFromTheSummary)
{
    const struct {
        const char* name;
        const char* message;
        WozzleResult expected;
    } cases[] = {
        { "files and next steps after an empty line, any letter case",
            "I made the landing page.\n\n[FILE: index.html]\n[NEXT: Make the copy more playful]\n[next: Add a pricing table]",
            { text("I made the landing page."), texts({ "index.html" }),
                texts({ "Make the copy more playful", "Add a pricing table" }), {} } },
        { "questions mixed in any order", "Drafted it.\n[ASK: Which date?]\n[FILE: plan.pdf]\n[ask:Who is it for?]",
            { text("Drafted it."), texts({ "plan.pdf" }), {}, texts({ "Which date?", "Who is it for?" }) } },
        { "blanks around the value and the line", "Done.\n \t[FILE:   report.pdf  ]\t \n[NEXT:Shorten it]",
            { text("Done."), texts({ "report.pdf" }), texts({ "Shorten it" }), {} } },
        { "an empty tag is dropped", "Done.\n[FILE: ]\n[FILE:]\n[NEXT: Go on]", { text("Done."), {}, texts({ "Go on" }), {} } },
        { "only tags", "[FILE: a.html]\n[NEXT: b]", { QString(), texts({ "a.html" }), texts({ "b" }), {} } },
        { "a tag above ordinary text is text", "Intro.\n[FILE: a.html]\nAnd one more thing.",
            { text("Intro.\n[FILE: a.html]\nAnd one more thing."), {}, {}, {} } },
        { "a broken tag ends the block", "Summary.\n[FILE: a.html]\n[FILE b.html]\n[NEXT: c]",
            { text("Summary.\n[FILE: a.html]\n[FILE b.html]"), {}, texts({ "c" }), {} } },
        { "an unknown kind ends the block", "Summary.\n[NOTE: x]\n[NEXT: c]",
            { text("Summary.\n[NOTE: x]"), {}, texts({ "c" }), {} } },
        { "at most three of each, in message order",
            "S\n[ASK: 1]\n[ASK: 2]\n[ASK: 3]\n[ASK: 4]\n[FILE: a]\n[FILE: b]\n[FILE: c]\n[FILE: d]\n[NEXT: x]\n[NEXT: y]\n[NEXT: "
            "z]\n[NEXT: w]",
            { text("S"), texts({ "a", "b", "c" }), texts({ "x", "y", "z" }), texts({ "1", "2", "3" }) } },
        { "every kind of line break; CRLF leaves an empty line in the summary",
            "First\r\nSecond\u2028[FILE: a.pdf]\r\n\u2029[NEXT: b]\v\f",
            { text("First\n\nSecond"), texts({ "a.pdf" }), texts({ "b" }), {} } },
        { "no tags", "  Just text.\n\n", { text("Just text."), {}, {}, {} } },
        { "empty message", "", { QString(), {}, {}, {} } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleResultParser::parse(text(c.message)), c.expected) << c.name;
}

TEST(WozzleResultParserTest, DropsFileNamesThatLeaveTheAgentFolder)
{
    const QStringList lines {
        QStringLiteral("Done."),
        QStringLiteral("[FILE: ../secrets.txt]"),
        QStringLiteral("[FILE: /etc/passwd]"),
        QStringLiteral("[FILE: ~/notes.md]"),
        QStringLiteral("[FILE: site/../../x.html]"),
        QStringLiteral("[FILE: site\\..\\x.html]"),
        QStringLiteral("[FILE: a") + QChar(0) + QStringLiteral("b.html]"),
        QStringLiteral("[FILE: a\u001Bb.html]"),
        QStringLiteral("[FILE: site/index.html]"),
        QStringLiteral("[FILE: ..report.pdf]"),
        QStringLiteral("[FILE: c.png]"),
        QStringLiteral("[FILE: d.png]"),
    };
    const WozzleResult result = WozzleResultParser::parse(lines.join(u'\n'));
    // The dropped names take no place among the three.
    EXPECT_EQ(result.files, texts({ "site/index.html", "..report.pdf", "c.png" }));
    EXPECT_EQ(result.summary, text("Done."));
}

} // namespace
} // namespace velkin
