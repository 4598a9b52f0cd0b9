#include "Core/Conversation/SpeakableText.h"

#include "Core/Conversation/ResponseTagParser.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using namespace velkin;

// The text follows its cut piece by piece; at every step the cut must be the
// one worked out afresh from the whole text. Long runs push the consumed head
// past the point where the buffer is compacted.
TEST(SpeakableTextTest, CutMatchesTheCutOfTheWholeText)
{
    const QStringList fragments {
        QStringLiteral("["), QStringLiteral("]"), QStringLiteral(":"), QStringLiteral("POINT"), QStringLiteral("DRAW"),
        QStringLiteral("draw"), QStringLiteral("Po"), QStringLiteral("WALKTHROUGH"), QStringLiteral("x"), QStringLiteral(" "),
        QStringLiteral("."), QStringLiteral("A"), QStringLiteral("\n"), QStringLiteral("[DRAW:"), QStringLiteral("[NOTE:"),
        QStringLiteral("[act:"), QString::fromUtf16(u"\U0001F600"), QStringLiteral("some plain words "),
    };
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        SpeakableText text;
        QString expected;
        for (int step = 0; step < 3000; ++step) {
            if (random.bounded(5) == 0 && !expected.isEmpty()) {
                const qsizetype count = random.bounded(qsizetype(expected.size()) + 1);
                text.drop(count);
                expected = expected.sliced(count);
            } else {
                QString piece;
                for (quint32 n = random.bounded(1, 4); n > 0; --n)
                    piece += fragments[random.bounded(qsizetype(fragments.size()))];
                text.append(piece);
                expected += piece;
            }
            ASSERT_EQ(text.text(), expected) << "seed " << seed << " step " << step;
            ASSERT_EQ(text.speakableSize(), ResponseTagParser::textBeforeTags(expected).size())
                << "seed " << seed << " step " << step << ": " << expected.right(40).toStdString();
        }
        text.clear();
        EXPECT_EQ(text.size(), 0);
        EXPECT_EQ(text.speakableSize(), 0);
    }
}
