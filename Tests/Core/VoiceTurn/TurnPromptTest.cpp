#include "Core/VoiceTurn/TurnPrompt.h"

#include "Core/Prompting/SystemPromptBuilder.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(TurnPromptTest, AppendsTheBlocksInTheirOrderWithTheNoteLast)
{
    TurnPrompt prompt;
    prompt.base = QStringLiteral("BASE");
    prompt.userNotes = { QStringLiteral("likes tea") };
    prompt.acting = true;
    prompt.spotify = true;
    prompt.reading = true;
    prompt.note = QStringLiteral("the tour is on");

    const QString text = prompt.text();

    const QList<qsizetype> positions { text.indexOf(u"BASE"), text.indexOf(u"likes tea"),
        text.indexOf(SystemPromptBuilder::actRule), text.indexOf(SystemPromptBuilder::spotifyRule),
        text.indexOf(SystemPromptBuilder::readRule) };
    for (qsizetype index = 0; index < positions.size(); ++index)
        EXPECT_GE(positions[index], index == 0 ? 0 : positions[index - 1] + 1) << "block " << index;
    EXPECT_TRUE(text.endsWith(u"\n\nRight now: the tour is on"));
}
