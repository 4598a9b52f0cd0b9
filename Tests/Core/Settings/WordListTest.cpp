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

TEST(WordListTest, AddingTrimsAndIgnoresBeforeItRefuses)
{
    using Result = WordList::Result;
    const QStringList full = [] {
        QStringList words;
        for (int index = 0; index < 100; ++index)
            words.append(QStringLiteral("w%1").arg(index));
        return words;
    }();
    const struct {
        const char* name;
        QString word;
        QStringList words;
        Result result;
    } cases[] = {
        { "trimmed", QStringLiteral("  Kubernetes \n"), {}, { Result::Added { { QStringLiteral("Kubernetes") } } } },
        { "duplicate in another case", QStringLiteral("kubernetes"), { QStringLiteral("Kubernetes") },
            { Result::Ignored {} } },
        { "blank", QStringLiteral(" \t"), {}, { Result::Ignored {} } },
        { "fifty units", QString(50, u'x'), {}, { Result::Added { { QString(50, u'x') } } } },
        { "fifty-one units", QString(51, u'x'), {}, { Result::Refused {} } },
        { "a full list", QStringLiteral("new"), full, { Result::Refused {} } },
        { "a duplicate in a full list", QStringLiteral("W3"), full, { Result::Ignored {} } },
    };
    for (const auto& test : cases)
        EXPECT_EQ(WordList::adding(test.word, test.words), test.result) << test.name;
}

} // namespace
} // namespace velkin
