#include "Core/Wozzles/WozzleProgress.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(WozzleProgressTest, CommandTextDropsTheShellWrapperAndMatchingQuotes)
{
    const struct {
        const char* command;
        const char* text;
    } cases[] = {
        { "/bin/zsh -lc 'ls -la'", "ls -la" },
        { "/bin/bash -lc \"npm test\"", "npm test" },
        { "zsh -lc 'a'", "a" },
        { "bash -lc echo", "echo" },
        { "/bin/sh -c 'x y'", "x y" },
        // Quoted on one side only, or a lone quote: kept.
        { "/bin/zsh -lc 'ls -la", "'ls -la" },
        { "bash -lc '", "'" },
        // Without a wrapper the command stays whole, quotes included.
        { "'ls -la'", "'ls -la'" },
        { "sh -c 'ls'", "sh -c 'ls'" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(WozzleProgress::commandText(QString::fromUtf8(c.command)), QString::fromUtf8(c.text)) << c.command;
}

TEST(WozzleProgressTest, LinesClipLongCommandsAndQueries)
{
    const QString sixtyOne = QString(61, u'a');
    EXPECT_EQ(WozzleProgress::lines({ CodexEvent::CommandStarted { sixtyOne } }, QString()),
        QStringList({ QStringLiteral("Running ") + QString(59, u'a') + u'…' }));
    EXPECT_EQ(WozzleProgress::lines({ CodexEvent::CommandStarted { QString(60, u'a') } }, QString()),
        QStringList({ QStringLiteral("Running ") + QString(60, u'a') }));
    // Characters, not UTF-16 units.
    const QString accented = QString::fromUtf8("e\xCC\x81").repeated(80);
    EXPECT_EQ(WozzleProgress::lines({ CodexEvent::WebSearch { accented } }, QString()),
        QStringList({ QStringLiteral("Searched the web for “") + accented + u'”' }));
    EXPECT_EQ(WozzleProgress::lines({ CodexEvent::WebSearch { accented + u'!' } }, QString()),
        QStringList({ QStringLiteral("Searched the web for “") + QString::fromUtf8("e\xCC\x81").repeated(79) + u'…' + u'”' }));
    EXPECT_TRUE(WozzleProgress::lines({ CodexEvent::AgentMessage { QStringLiteral("hi") } }, QString()).isEmpty());
}

TEST(WozzleProgressTest, RelativePathOrJustTheFileName)
{
    const struct {
        const char* path;
        const char* folder;
        const char* shown;
    } cases[] = {
        { "/agents/scout/site/index.html", "/agents/scout", "site/index.html" },
        { "/agents/scout/site/index.html", "/agents/scout/", "site/index.html" },
        { "/elsewhere/notes.md", "/agents/scout", "notes.md" },
        // A sibling folder whose name starts the same is not inside.
        { "/agents/scout-2/a.md", "/agents/scout", "a.md" },
        { "/var/folders/x/a.md", "/private/var/folders", "x/a.md" },
        { "relative/b.txt", "/agents/scout", "b.txt" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            WozzleProgress::relativePath(QString::fromUtf8(c.path), QString::fromUtf8(c.folder)), QString::fromUtf8(c.shown))
            << c.path;
}

TEST(WozzleProgressTest, MessageLineIsTheFirstNonEmptyLineTrimmedAndClipped)
{
    EXPECT_EQ(WozzleProgress::messageLine(QStringLiteral("\r\n\u2028\t Made it. \t\nSecond")), QStringLiteral("Made it."));
    EXPECT_EQ(WozzleProgress::messageLine(QString()), QString());
    EXPECT_EQ(WozzleProgress::messageLine(QStringLiteral("\n\n")), QString());
    EXPECT_EQ(WozzleProgress::messageLine(QString(161, u'z')), QString(159, u'z') + u'…');
}

} // namespace
} // namespace velkin
