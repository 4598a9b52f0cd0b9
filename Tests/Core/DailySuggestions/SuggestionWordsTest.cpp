/*
 * Pins the exact wording of the morning line and of the suggestions row, so a change of text has
 * to be made here too.
 */
#include "Core/DailySuggestions/MorningRules.h"
#include "Core/DailySuggestions/SuggestionRules.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(SuggestionWordsTest, TheMorningLineCountsTheIdeas)
{
    // Only a count of one takes the singular; zero reads as a plural.
    EXPECT_EQ(MorningRules::line(1), QStringLiteral("1 idea from your Velkins is ready."));
    EXPECT_EQ(MorningRules::line(3), QStringLiteral("3 ideas from your Velkins are ready."));
    EXPECT_EQ(MorningRules::line(0), QStringLiteral("0 ideas from your Velkins are ready."));
}

TEST(SuggestionWordsTest, TheRowPreviewIsTheFirstWaitingTitleOrCaughtUp)
{
    // Titles after the first don't show.
    EXPECT_EQ(SuggestionRules::rowPreview({ QStringLiteral("Plan a trip"), QStringLiteral("Read more") }),
        QStringLiteral("Plan a trip"));
    EXPECT_EQ(SuggestionRules::rowPreview({}), QStringLiteral("All caught up. New ideas tomorrow."));
}

} // namespace
} // namespace velkin
