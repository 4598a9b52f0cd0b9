#include "Core/Wozzles/WozzleCopy.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

const QString ada = QStringLiteral("Ada");

TEST(WozzleCopyTest, AgentSentences)
{
    EXPECT_EQ(WozzleCopy::onIt(ada), QStringLiteral("Ada's on it."));
    EXPECT_EQ(WozzleCopy::snag(ada), QStringLiteral("Ada hit a snag."));
    EXPECT_EQ(WozzleCopy::needsYourOK(ada), QStringLiteral("Ada needs your OK."));
    EXPECT_EQ(WozzleCopy::askingLine(ada, 1), QStringLiteral("Ada did what it could and has a question."));
    EXPECT_EQ(WozzleCopy::askingLine(ada, 3), QStringLiteral("Ada did what it could and has a few questions."));
    EXPECT_EQ(WozzleCopy::doneLine(ada, QStringLiteral("Made it.")), QStringLiteral("Ada's done. Made it."));
    EXPECT_EQ(WozzleCopy::doneLine(ada, QString()), QStringLiteral("Ada's done."));
    EXPECT_EQ(WozzleCopy::fallbackJob(QStringLiteral("your inbox")), QStringLiteral("Looks after your inbox."));
    EXPECT_EQ(WozzleCopy::folderFailed(ada, QStringLiteral("/data/agents")),
        QStringLiteral("Couldn't make Ada's folder in /data/agents. Check Settings › Agents › Agent folder."));
    EXPECT_EQ(WozzleCopy::placeholder(ada), QStringLiteral("Message Ada..."));
    EXPECT_EQ(WozzleCopy::deleteQuestion(ada, QStringLiteral("~/agents/ada")),
        QStringLiteral("Delete Ada? Its files stay in ~/agents/ada."));
}

TEST(WozzleCopyTest, MadeListsTheNamesAndCountsTheFailures)
{
    const QStringList three { QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C") };
    const struct {
        QStringList names;
        int failed;
        const char* text;
    } cases[] = {
        { {}, 0, "Couldn't make those Velkins right now." },
        { {}, 4, "Couldn't make those Velkins right now." },
        { { QStringLiteral("A") }, 0, "Made A." },
        { { QStringLiteral("A"), QStringLiteral("B") }, -1, "Made A and B." },
        { three, 2, "Made A, B and C. Couldn't make the other two right now." },
        { three, 1, "Made A, B and C. Couldn't make the other one right now." },
        { three, 5, "Made A, B and C. Couldn't make the other five right now." },
        { three, 6, "Made A, B and C. Couldn't make the other 6 right now." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleCopy::made(c.names, c.failed), QString::fromUtf8(c.text)) << c.text;
}

TEST(WozzleCopyTest, CountsHeadersAndQuestionParts)
{
    EXPECT_EQ(WozzleCopy::progressCount(0), QStringLiteral("0 progress messages"));
    EXPECT_EQ(WozzleCopy::progressCount(1), QStringLiteral("1 progress message"));
    EXPECT_EQ(WozzleCopy::progressCount(12), QStringLiteral("12 progress messages"));
    EXPECT_EQ(WozzleCopy::questionsHeader(0), QStringLiteral("A FEW QUESTIONS"));
    EXPECT_EQ(WozzleCopy::questionsHeader(1), QStringLiteral("ONE QUESTION"));
    const WozzleCopy::AllowQuestionParts bare { QStringLiteral("Can I use your computer? I'll click and type in the background."),
        std::nullopt, QString() };
    EXPECT_EQ(WozzleCopy::allowQuestionParts(std::nullopt), bare);
    EXPECT_EQ(WozzleCopy::allowQuestionParts(QString()), bare);
    EXPECT_EQ(WozzleCopy::allowQuestionParts(QStringLiteral("Safari")),
        (WozzleCopy::AllowQuestionParts { QStringLiteral("Can I use your computer? I'll click and type in "), QStringLiteral("Safari"),
            QStringLiteral(", in the background.") }));
}

TEST(WozzleCopyTest, KindLineNamesTheFileKind)
{
    const struct {
        const char* path;
        const char* line;
    } cases[] = {
        { "site/index.html", "Web page · Open" },
        { "report.PDF", "PDF · Open" },
        { "chart.webp", "Image · Open" },
        { "data.csv", "CSV file · Open" },
        { "archive.tar.gz", "GZ file · Open" },
        { "Makefile", "File · Open" },
        { ".env", "File · Open" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleCopy::kindLine(WozzleFile(QString::fromUtf8(c.path))), QString::fromUtf8(c.line)) << c.path;
}

} // namespace
} // namespace velkin
