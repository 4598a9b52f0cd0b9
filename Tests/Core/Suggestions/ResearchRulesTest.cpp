/*
 * Checks how long research text is clipped to a limit counted in UTF-16 units, with a marker
 * closing the cut, and how the message of a failed run is worded.
 */
#include "Core/Suggestions/ResearchRules.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(ResearchRulesTest, ClipsToWholeCharactersWithinTheLimit)
{
    const QString marker = ResearchRules::trimmed.toString();
    const QString exact(4000, u'a');
    const QString over(4001, u'a');
    // 3989 units, an emoji of two, then more: the emoji does not fit whole.
    const QString emoji = QString(3989, u'b') + QStringLiteral("😀") + QString(20, u'c');
    // A letter with a combining accent is one character of two units.
    const QString accent = QString(3989, u'd') + QStringLiteral("e\u0301") + QString(20, u'f');
    // The marker takes 10 units, so a limit of 4000 leaves 3990 for text. The 4001 letters keep
    // 3990; a two-unit character after 3989 letters would end at 3991 and is dropped whole.
    const struct {
        QString text;
        qsizetype limit;
        QString clipped;
    } cases[] = {
        { exact, 4000, exact },
        { over, 4000, QString(3990, u'a') + marker },
        { emoji, 4000, QString(3989, u'b') + marker },
        { accent, 4000, QString(3989, u'd') + marker },
        { QStringLiteral("long enough"), 10, marker },
        { QStringLiteral("long enough"), 4, marker },
        { QString(), 0, QString() },
    };
    for (const auto& [text, limit, clipped] : cases) {
        const QString result = ResearchRules::clip(text, limit);
        EXPECT_EQ(result, clipped) << text.size() << " units, limit " << limit;
        // A limit of 4 still gives the whole marker of 10 units, so the bound holds only from the
        // marker's size up.
        if (limit >= marker.size()) {
            EXPECT_LE(result.size(), limit);
        }
    }
    EXPECT_EQ(marker.size(), 10);
}

TEST(ResearchRulesTest, AFailedRunKeepsTheMessageAsItIs)
{
    EXPECT_EQ(ResearchRules::failed(u"No such label"), QStringLiteral("That didn't work: No such label"));
}
