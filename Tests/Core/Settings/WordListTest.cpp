#include "Core/Settings/WordList.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(WordListTest, LongWordsAreLeftOutBeforeTheFirstHundredAreKept)
{
    QStringList words { QString(51, u'x'), QString(50, u'y') };
    for (int index = 0; index < 120; ++index)
        words.append(QStringLiteral("word%1").arg(index));

    const QStringList sent = WordList::sendable(words);

    ASSERT_EQ(sent.size(), 100);
    EXPECT_EQ(sent.first(), QString(50, u'y'));
    EXPECT_EQ(sent.last(), u"word98");
}

} // namespace
} // namespace velkin
