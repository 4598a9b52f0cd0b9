// When the program hands its freed heap back to the system: this test
// program's calls of malloc_trim(3) go through the counter below (the link
// wraps them, the Core library's included), then on to glibc's.

#include "CompositionFixture.h"

#include <atomic>
#include <cstddef>

extern "C" {
int __real_malloc_trim(size_t pad);
}

namespace {

std::atomic<int> trims { 0 };

} // namespace

extern "C" int __wrap_malloc_trim(size_t pad)
{
    ++trims;
    return __real_malloc_trim(pad);
}

namespace velkin {
namespace {

// Home lets go of what it showed as it folds away, and the heap is trimmed
// a moment later; home opened again at once keeps what it holds, and is
// trimmed only once it has closed for good.
TEST_F(CompositionTest, TheHeapIsTrimmedAMomentAfterHomeClosesButNotWhileItIsOpenAgain)
{
    signInBeforeStart();
    start();
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("Session confirmed")); }));
    NotchWindowManager& home = composition->notchWindows();
    NotchState& notch = composition->notch();
    // The start-up's own trims are over: the chats' load and the first
    // run's windows let go.
    ASSERT_TRUE(runUntil([this] { return logged(QStringLiteral("First run's windows let go")); }));
    const auto trimmedSince = [](int before) { return [before] { return trims > before; }; };

    home.expand(std::nullopt);
    ASSERT_TRUE(notch.isExpanded());
    EXPECT_FALSE(happensWithin(trimmedSince(trims), 2s)) << "trimmed while home shows";
    int before = trims;
    home.collapse();
    EXPECT_TRUE(waitUntil(trimmedSince(before), 5s)) << "not trimmed after home closed";

    home.expand(std::nullopt);
    before = trims;
    home.collapse();
    home.expand(std::nullopt);
    ASSERT_TRUE(notch.isExpanded());
    EXPECT_FALSE(happensWithin(trimmedSince(before), 3s)) << "trimmed while home was open again";

    before = trims;
    home.collapse();
    EXPECT_TRUE(waitUntil(trimmedSince(before), 5s)) << "not trimmed after home closed again";
}

} // namespace
} // namespace velkin
