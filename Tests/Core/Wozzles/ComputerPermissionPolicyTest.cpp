#include "Core/Wozzles/ComputerPermissionPolicy.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

using Decision = ComputerPermissionDecision;
using State = ComputerPermission::State;

TEST(ComputerPermissionPolicyTest, DecidesFromTheStandingChoiceThenTheRecord)
{
    const auto record = [](State state) { return std::optional(ComputerPermission { state, std::nullopt, std::nullopt }); };
    const struct {
        bool alwaysAllow;
        std::optional<ComputerPermission> current;
        bool isPending;
        Decision expected;
    } cases[] = {
        { true, record(State::Denied), false, Decision::Allow },
        { true, std::nullopt, true, Decision::Allow },
        // A pending question counts only while an asking record exists.
        { false, std::nullopt, true, Decision::Ask },
        { false, std::nullopt, false, Decision::Ask },
        { false, record(State::Allowed), true, Decision::Allow },
        { false, record(State::Denied), false, Decision::Deny },
        { false, record(State::Asking), true, Decision::Wait },
        { false, record(State::Asking), false, Decision::Ask },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComputerPermissionPolicy::decide(c.alwaysAllow, c.current, c.isPending), c.expected)
            << c.alwaysAllow << ' ' << (c.current ? int(c.current->state) : -1) << ' ' << c.isPending;
}

} // namespace
} // namespace velkin
