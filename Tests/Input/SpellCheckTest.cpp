/*
 * Checks which words the spell checker calls ordinary, once for US English and once for a made-up
 * language that must give the same answers.
 */
#include "Input/SpellCheck.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(SpellCheckTest, DictionaryWordsAreOrdinaryAndOthersAreNot)
{
    // A language without a dictionary here falls back to US English.
    for (const QString& language : { u"en_US"_qs, u"xx_XX"_qs }) {
        const SpellCheck check(language);
        // Stops here if no dictionary loaded, since the answers below would then mean nothing.
        ASSERT_TRUE(check.hasDictionary()) << "hunspell-en-us is installed by scripts/install-deps";
        EXPECT_TRUE(check.isOrdinaryWord(u"hello"_qs));
        EXPECT_TRUE(check.isOrdinaryWord(u"their"_qs));
        EXPECT_FALSE(check.isOrdinaryWord(u"teh"_qs));
        EXPECT_FALSE(check.isOrdinaryWord(u"kubernetesy"_qs));
        EXPECT_FALSE(check.isOrdinaryWord(u"jon"_qs)) << "a name is known only with its capital";
    }
}

} // namespace
} // namespace velkin
