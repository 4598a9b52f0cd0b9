#include "Desktop/CompositorWatch.h"

#include "TestSupport/CompositingManager.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/X11TestProgram.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace velkin {
namespace {

// Every watch shares the application's X connection: one that goes must
// leave the others (and Qt's own notice of the manager) hearing it.
TEST(CompositorWatchTest, AWatchThatGoesLeavesTheOthersHearingTheManager)
{
    XServer* server = X11TestProgram::server();
    if (!server)
        GTEST_SKIP() << X11TestProgram::skipReason();
    auto going = std::make_unique<CompositorWatch>();
    CompositorWatch staying;
    ASSERT_FALSE(staying.isActive());
    going.reset();
    QSignalSpy heard(&staying, &CompositorWatch::activeChanged);
    CompositingManager manager(*server);
    EXPECT_TRUE(runUntil([&] { return staying.isActive(); }));
    manager.crash();
    EXPECT_TRUE(runUntil([&] { return !staying.isActive(); }));
    EXPECT_EQ(heard.size(), 2);
}

} // namespace
} // namespace velkin
