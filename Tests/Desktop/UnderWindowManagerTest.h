#pragma once

#include "TestSupport/WindowManager.h"
#include "TestSupport/X11TestProgram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace velkin {

// A test on the program's X server under the window manager of its
// parameter, started for the test and stopped after it; skipped where the
// server or the window manager cannot run.
class UnderWindowManagerTest : public testing::TestWithParam<WindowManagerKind> {
protected:
    void SetUp() override
    {
        if (!X11TestProgram::server())
            GTEST_SKIP() << X11TestProgram::skipReason();
        try {
            manager = std::make_unique<WindowManager>(*X11TestProgram::server(), GetParam());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    std::unique_ptr<WindowManager> manager;
};

// The window manager's name, for the names of the tests.
inline std::string windowManagerName(const testing::TestParamInfo<WindowManagerKind>& info)
{
    return toString(info.param);
}

} // namespace velkin
