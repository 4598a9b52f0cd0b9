#include "Core/Support/ProcessTable.h"

#include <gtest/gtest.h>

#include <sys/prctl.h>
#include <unistd.h>

namespace ProcessTable = velkin::ProcessTable;

// A command name may hold ") " itself; the fields still start after the last ")".
TEST(ProcessTableTest, ReadsThisProcessWhateverItsName)
{
    char name[16] = {};
    ASSERT_EQ(::prctl(PR_GET_NAME, name), 0);
    ASSERT_EQ(::prctl(PR_SET_NAME, "a) S 1 (b"), 0);
    const auto fields = ProcessTable::statFields(::getpid());
    ::prctl(PR_SET_NAME, name);

    ASSERT_TRUE(fields);
    ASSERT_GE(fields->size(), 3);
    EXPECT_EQ(fields->at(0), "R");
    EXPECT_EQ(fields->at(1).toLongLong(), ::getppid());
    EXPECT_EQ(fields->at(2).toLongLong(), ::getpgrp());
    EXPECT_TRUE(ProcessTable::ids().contains(::getpid()));
}

TEST(ProcessTableTest, AGoneProcessHasNoFieldsAndEndedStatesAreNotLive)
{
    EXPECT_FALSE(ProcessTable::statFields(-1));
    for (const char* state : { "R", "S", "D", "T" })
        EXPECT_TRUE(ProcessTable::isLiveState(state)) << state;
    for (const char* state : { "Z", "X", "" })
        EXPECT_FALSE(ProcessTable::isLiveState(state)) << state;
}
