/*
 * Checks who gets the hotkeys when a dictation, an interview and a field claim them, and that the
 * coordinator gets them when nobody does.
 */
#include "TessaryApp/HotkeyTarget.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(HotkeyTargetTest, ADictationTakesTheKeysFromEveryoneThenTheInterviewThenTheField)
{
    // Each row adds one claim to the row above, so the new claim has to win over the earlier ones.
    const struct {
        bool dictating, interview, field;
        HotkeyTarget target;
    } cases[] = {
        { false, false, false, HotkeyTarget::Coordinator },
        { false, false, true, HotkeyTarget::Field },
        { false, true, true, HotkeyTarget::Interview },
        { true, true, true, HotkeyTarget::None },
    };
    for (const auto& [dictating, interview, field, target] : cases)
        EXPECT_EQ(HotkeyTargets::current(dictating, interview, field), target) << dictating << interview << field;
}

} // namespace
} // namespace velkin
