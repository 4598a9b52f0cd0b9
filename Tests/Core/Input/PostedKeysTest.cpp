/*
 * Keeps notes of key presses the program posts, so that they can be told from the user's own when
 * they arrive. A claim must match the key and the age of a note and uses it up.
 */
#include "Core/Input/PostedKeys.h"

#include "TapScript.h"

#include <gtest/gtest.h>

using namespace velkin;
using TapScript::at;

TEST(PostedKeysTest, EachPostedPressIsClaimedOnceWhileItCanStillArrive)
{
    PostedKeys posted;
    posted.notePosted(53, at(0));
    posted.notePosted(53, at(0.1));
    EXPECT_FALSE(posted.claim(0, at(0.1))) << "another key";
    EXPECT_TRUE(posted.claim(53, at(0.2)));
    EXPECT_TRUE(posted.claim(53, at(0.2)));
    EXPECT_FALSE(posted.claim(53, at(0.3))) << "both are used up: the user's own press";

    posted.notePosted(53, at(1));
    // Notes last one second: 1.01 s is too old, while exactly 1 s below still counts.
    EXPECT_FALSE(posted.claim(53, at(2.01))) << "a post that never arrived hides nothing later";
    posted.notePosted(53, at(3));
    EXPECT_TRUE(posted.claim(53, at(4))) << "the end of the window is inclusive";
}

TEST(PostedKeysTest, KeepsOnlyTheNewestNotes)
{
    PostedKeys posted;
    posted.notePosted(53, at(0));
    // Filling the list to its limit pushes out the oldest note. All times are equal, so age cannot
    // be the cause.
    for (std::size_t i = 0; i < PostedKeys::limit; ++i)
        posted.notePosted(9, at(0));
    EXPECT_FALSE(posted.claim(53, at(0)));
    EXPECT_TRUE(posted.claim(9, at(0)));
}
