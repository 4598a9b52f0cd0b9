/*
 * Follows modifiers by the single keys that produce them, and corrects the record when a key's
 * release was lost. press() and release() tell whether the set of held modifiers changed, not
 * whether the key did. The correction takes two steps, suspects() and then dropUnchanged(), so
 * that events arriving in between can overrule it.
 */
#include "Input/HeldModifierKeys.h"

#include "TestSupport/FlagWords.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

using namespace FlagWords;

constexpr quint8 leftControl = 37;
constexpr quint8 rightControl = 105;
constexpr quint8 leftAlt = 64;

} // namespace

TEST(HeldModifierKeysTest, AModifierIsHeldWhileAnyOfItsKeysIs)
{
    HeldModifierKeys held;
    EXPECT_TRUE(held.press(leftControl, Modifier::Control));
    EXPECT_FALSE(held.press(leftControl, Modifier::Control)) << "a repeated press";
    EXPECT_FALSE(held.press(rightControl, Modifier::Control));
    EXPECT_TRUE(held.press(leftAlt, Modifier::Option));
    EXPECT_EQ(held.flags(), control | option);
    // The right control key still holds the modifier, so letting go of the left one changes
    // nothing; only the second release does.
    EXPECT_FALSE(held.release(leftControl));
    EXPECT_TRUE(held.release(rightControl));
    EXPECT_FALSE(held.release(rightControl)) << "a release without a press";
    EXPECT_EQ(held.flags(), option);
}

TEST(HeldModifierKeysTest, AKeyTheServerReportsUpIsDroppedUnlessItsReleaseOrAPressCameMeanwhile)
{
    std::bitset<256> onlyAltDown;
    onlyAltDown[leftAlt] = true;
    struct Case {
        const char* name;
        // What comes after the server said Control is up.
        std::function<void(HeldModifierKeys&)> meanwhile;
        quint64 flags;
    };
    // In the last case the key is held both before and after, yet it must stay. Being held is
    // therefore not enough to drop a suspect: it must not have been pressed anew since.
    const Case cases[] = {
        { "nothing: the release was lost", [](HeldModifierKeys&) {}, option },
        { "the release, late", [](HeldModifierKeys& held) { held.release(leftControl); }, option },
        { "the release and a new press",
          [](HeldModifierKeys& held) {
              held.release(leftControl);
              held.press(leftControl, Modifier::Control);
          },
          control | option },
    };
    for (const Case& test : cases) {
        HeldModifierKeys held;
        held.press(leftControl, Modifier::Control);
        held.press(leftAlt, Modifier::Option);
        // Has to be taken before the meanwhile step, as it fixes which state the server's report
        // was about.
        const auto suspects = held.suspects(onlyAltDown);
        test.meanwhile(held);
        held.dropUnchanged(suspects);
        EXPECT_EQ(held.flags(), test.flags) << test.name;
    }

    HeldModifierKeys held;
    held.press(leftControl, Modifier::Control);
    EXPECT_TRUE(held.dropUnchanged(held.suspects({})));
    EXPECT_EQ(held.flags(), 0u);
    EXPECT_FALSE(held.holdsOtherThan(leftControl));
}
