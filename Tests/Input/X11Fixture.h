#pragma once

#include "TestSupport/XServer.h"

#include <gtest/gtest.h>

namespace velkin {

// The private X server that the program's application object is connected
// to (see X11TestMain.cpp); null when it could not start.
XServer* x11Server();
const std::string& x11SkipReason();

// Tests that drive the desktop through the private X server.
class X11Test : public testing::Test {
protected:
    void SetUp() override
    {
        if (!x11Server())
            GTEST_SKIP() << x11SkipReason();
    }

    XServer& server() { return *x11Server(); }
    void xdotool(const QStringList& arguments) { server().run(QStringLiteral("xdotool"), arguments); }
};

} // namespace velkin
