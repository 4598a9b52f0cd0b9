#include "Core/Act/ActPromptBuilder.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(ActPromptBuilderTest, SystemPromptIsTwentyLines)
{
    const QString prompt = ActPromptBuilder::systemPrompt();
    const QStringList lines = prompt.split(u'\n');
    ASSERT_EQ(lines.size(), 20);
    EXPECT_TRUE(lines[1].isEmpty());
    EXPECT_TRUE(lines[11].isEmpty());
    EXPECT_EQ(lines[12], QStringLiteral("rules:"));
    EXPECT_TRUE(lines[8].startsWith(QStringLiteral("[OPEN:Mail] opens an app and makes it the target. [URL:https://")));
    EXPECT_TRUE(lines[16].contains(QStringLiteral("[URL:https://www.google.com/search?q=best+pizza+near+me]")));
    EXPECT_FALSE(prompt.endsWith(u'\n'));
}

TEST(ActPromptBuilderTest, UserText)
{
    EXPECT_EQ(ActPromptBuilder::userText(QStringLiteral("send it"), std::nullopt, {}, {}, std::nullopt),
        QStringLiteral("Goal: send it\n"
                       "Target: none yet. Open the app the goal needs with [OPEN:<app>].\n"
                       "Running apps: none\n"
                       "Done so far:\n"
                       "Nothing yet.\n"
                       "\n"
                       "No reading of the target yet."));

    ActHistory history;
    history.note(QStringLiteral("A note."));
    history.note(QStringLiteral("Another."));
    ComputerState reading;
    reading.app = QStringLiteral("Mail");
    reading.windowTitle = QStringLiteral("Inbox");
    const QList<ComputerApp> apps { { QStringLiteral("Mail"), std::nullopt, 1, true, {}, std::nullopt },
        { QStringLiteral("Notes"), std::nullopt, 2, false, {}, std::nullopt } };
    AppGuide guide;
    guide.id = QStringLiteral("mail");
    guide.name = QStringLiteral("Mail");
    guide.body = QStringLiteral("## Layout\nList left.");

    EXPECT_EQ(ActPromptBuilder::userText(QStringLiteral("reply"), QStringLiteral("Mail"), apps, history, reading, &guide),
        QStringLiteral("Goal: reply\n"
                       "Target: Mail\n"
                       "Running apps: Mail, Notes\n"
                       "Done so far:\n"
                       "1. A note.\n"
                       "2. Another.\n"
                       "\n"
                       "Mail \u2014 \"Inbox\"\n"
                       "How Mail works (your guide to it):\n"
                       "## Layout\nList left."));
}

TEST(ActPromptBuilderTest, ImageLabelDropsFractions)
{
    ComputerState reading;
    reading.app = QStringLiteral("Safari");
    reading.screenshotSize = QSizeF(800.9, 600);
    EXPECT_EQ(ActPromptBuilder::imageLabel(reading), QStringLiteral("Safari window, 800x600 pixels"));
}
