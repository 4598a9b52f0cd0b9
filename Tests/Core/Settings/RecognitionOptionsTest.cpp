#include "Core/Settings/RecognitionOptions.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Items = QList<RecognitionOptions::QueryItem>;

RecognitionOptions::QueryItem item(const char* name, const QString& value)
{
    return { QString::fromUtf8(name), value };
}

TEST(RecognitionOptionsTest, TheLanguageAndSpokenPunctuationFollowTheChoices)
{
    struct Case {
        bool autoDetect;
        const char* language;
        bool dictation;
        Items items;
    };
    const Case cases[] = {
        { true, "en", true, { item("language", QStringLiteral("multi")) } },
        { false, "en", false, { item("language", QStringLiteral("en")) } },
        { false, "en", true,
            { item("language", QStringLiteral("en")), item("punctuate", QStringLiteral("true")),
                item("dictation", QStringLiteral("true")) } },
        { false, "en-GB", true,
            { item("language", QStringLiteral("en-GB")), item("punctuate", QStringLiteral("true")),
                item("dictation", QStringLiteral("true")) } },
        { false, "eng", true, { item("language", QStringLiteral("eng")) } },
        { false, "de", true, { item("language", QStringLiteral("de")) } },
    };
    for (const Case& c : cases) {
        const RecognitionOptions options { c.autoDetect, QString::fromUtf8(c.language), {}, c.dictation };
        EXPECT_EQ(options.queryItems(), c.items) << c.language << " detect " << c.autoDetect << " dictation " << c.dictation;
    }
}

TEST(RecognitionOptionsTest, CustomWordsAreSentWhileTheyFitTheTokenBudget)
{
    EXPECT_EQ(RecognitionOptions::estimatedTokens(QString()), 1);
    EXPECT_EQ(RecognitionOptions::estimatedTokens(QStringLiteral("abc")), 1);
    EXPECT_EQ(RecognitionOptions::estimatedTokens(QStringLiteral("abcd")), 2);
    EXPECT_EQ(RecognitionOptions::estimatedTokens(QStringLiteral("\u00e9t\u00e9")), 2) << "UTF-8 bytes count";

    // 149 words of 3 tokens use 447 of the 450; a 4-token word no longer
    // fits, and ends the run even though a short word follows it.
    QStringList words(149, QStringLiteral("abcdefg"));
    words << QStringLiteral("abcdefghij") << QStringLiteral("ab");
    const RecognitionOptions options { .autoDetect = true, .words = words };
    EXPECT_EQ(options.budgetedWords(), words.mid(0, 149));
    const Items items = options.queryItems();
    EXPECT_EQ(items.size(), 150);
    EXPECT_EQ(items[1], item("keyterm", QStringLiteral("abcdefg")));

    const QStringList full(150, QStringLiteral("abcdefg"));
    EXPECT_EQ(RecognitionOptions { .words = full }.budgetedWords(), full) << "exactly 450 fits";
    EXPECT_EQ(RecognitionOptions { .words = full + QStringList { QStringLiteral("a") } }.budgetedWords(), full);
}

} // namespace
} // namespace velkin
