#pragma once

#include "TestSupport/X11TestProgram.h"

#include <gtest/gtest.h>

namespace velkin {

// Tests that drive the desktop through the private X server that the
// program's application object is connected to (see X11TestMain.cpp).
class X11Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!X11TestProgram::server())
            GTEST_SKIP() << X11TestProgram::skipReason();
    }

    XServer& server() { return *X11TestProgram::server(); }
    void xdotool(const QStringList& arguments) { server().run(QStringLiteral("xdotool"), arguments); }
};

} // namespace velkin
