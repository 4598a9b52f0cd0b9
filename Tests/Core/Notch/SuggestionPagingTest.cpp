/*
 * Checks which suggestion comes into view when one leaves, given the list that still holds the
 * leaving card: the next one, or the one before if the last leaves, and none if nothing else
 * remains.
 */
#include "Core/Notch/SuggestionPaging.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(SuggestionPagingTest, TheCardThatFollowedTheLeavingOneComesIntoView)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    const QUuid c = QUuid::createUuid();
    const QList<QUuid> shown { a, b, c };
    EXPECT_EQ(SuggestionPaging::current(a, shown), b);
    EXPECT_EQ(SuggestionPaging::current(b, shown), c);
    EXPECT_EQ(SuggestionPaging::current(c, shown), b) << "the last one leaves: the new last";
    EXPECT_EQ(SuggestionPaging::current(QUuid::createUuid(), shown), a) << "one not shown: the first";
    EXPECT_FALSE(SuggestionPaging::current(a, { a }));
    EXPECT_FALSE(SuggestionPaging::current(a, {}));
}

} // namespace
} // namespace velkin
