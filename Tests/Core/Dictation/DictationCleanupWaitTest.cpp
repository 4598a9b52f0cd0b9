/*
 * Checks the wait for a cleanup, which grows with the number of words, and how those words are
 * counted.
 */
#include "Core/Dictation/DictationCleanupWait.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

TEST(DictationCleanupWaitTest, WaitsABaseTimeAndALittleMorePerWordUpToFortySeconds)
{
    EXPECT_EQ(DictationCleanupWait::of(6s, 20ms, 0), 6s);
    // 6 s plus 100 times 20 ms is 8 s. 1,700 words reach 40 s exactly; 2,000 would give 46 s and
    // are capped.
    EXPECT_EQ(DictationCleanupWait::of(6s, 20ms, 100), 8s);
    EXPECT_EQ(DictationCleanupWait::of(6s, 20ms, 1700), 40s);
    EXPECT_EQ(DictationCleanupWait::of(6s, 20ms, 2000), 40s);
}

TEST(DictationCleanupWaitTest, AWordIsARunOfCharactersThatAreNotWhiteSpace)
{
    EXPECT_EQ(DictationCleanupWait::wordCount(u""), 0);
    EXPECT_EQ(DictationCleanupWait::wordCount(u" \n\t "), 0);
    EXPECT_EQ(DictationCleanupWait::wordCount(u"  ship it,\tnow\nplease "), 4);
    EXPECT_EQ(DictationCleanupWait::wordCount(u"naïve 😀"), 2);
}

} // namespace
} // namespace velkin
