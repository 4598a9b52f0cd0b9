#include "Core/Computer/ComputerState.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(ComputerStateTest, NotingKeepsTheFirstNote)
{
    ComputerState reading;
    reading.app = QStringLiteral("Mail");
    reading.windowTitle = QStringLiteral("Inbox");

    const ComputerState noted = reading.noting(QStringLiteral("first"));
    ComputerState expected = reading;
    expected.note = QStringLiteral("first");
    EXPECT_EQ(noted, expected);
    EXPECT_EQ(noted.noting(QStringLiteral("second")), expected);
}
