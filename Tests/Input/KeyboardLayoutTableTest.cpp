/*
 * Reads the keyboard layout table from a live X server, first as US and then after a switch to
 * German, with and without the command flag. setxkbmap changes the server's own map, so the
 * teardown puts US back for whatever runs next.
 */
#include "Input/KeyboardLayoutTable.h"

#include "X11Fixture.h"

using namespace velkin;

namespace {

class KeyboardLayoutTableTest : public X11Test {
protected:
    void TearDown() override
    {
        // GoogleTest calls TearDown even when SetUp skipped the test, so the server is checked
        // before use.
        if (X11TestProgram::server())
            server().run(QStringLiteral("setxkbmap"), { QStringLiteral("us") });
    }
};

} // namespace

TEST_F(KeyboardLayoutTableTest, TheUSLayoutTypesTheUSKeys)
{
    for (const bool commandHeld : { false, true }) {
        const KeyCombo::Layout layout = KeyboardLayoutTable::current(commandHeld);
        for (const auto& [code, character] : KeyCombo::usLayout())
            EXPECT_EQ(layout.count(code) ? layout.at(code) : QString(), character) << "key " << code << ", command " << commandHeld;
        EXPECT_EQ(layout.at(9), QStringLiteral("v"));
        EXPECT_EQ(layout.at(49), QStringLiteral(" "));
        EXPECT_FALSE(layout.count(123)) << "the left arrow types nothing";
    }
}

TEST_F(KeyboardLayoutTableTest, FollowsTheLayoutWhenItChanges)
{
    server().run(QStringLiteral("setxkbmap"), { QStringLiteral("de") });
    for (const bool commandHeld : { false, true }) {
        const KeyCombo::Layout layout = KeyboardLayoutTable::current(commandHeld);
        // Codes stand for positions: 6 types z on a US board and y here, and 16 the reverse.
        EXPECT_EQ(layout.at(6), QStringLiteral("y")) << "command " << commandHeld;
        EXPECT_EQ(layout.at(16), QStringLiteral("z"));
        EXPECT_EQ(layout.at(9), QStringLiteral("v"));
        EXPECT_EQ(layout.at(0), QStringLiteral("a"));
        EXPECT_FALSE(layout.count(24)) << "the key right of ß only starts an accent";
    }
}
