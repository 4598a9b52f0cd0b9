#include "Input/HeldModifierKeys.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

constexpr quint64 control = 0x40000;
constexpr quint64 option = 0x80000;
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
    EXPECT_FALSE(held.release(leftControl));
    EXPECT_TRUE(held.release(rightControl));
    EXPECT_FALSE(held.release(rightControl)) << "a release without a press";
    EXPECT_EQ(held.flags(), option);
}

TEST(HeldModifierKeysTest, KeysWhoseReleaseWasLostAreDroppedOnceTheServerSaysSo)
{
    HeldModifierKeys held;
    held.press(leftControl, Modifier::Control);
    held.press(leftAlt, Modifier::Option);
    std::bitset<256> down;
    down[leftAlt] = true;
    EXPECT_TRUE(held.keepOnly(down));
    EXPECT_EQ(held.flags(), option);
    EXPECT_FALSE(held.keepOnly(down));
    EXPECT_TRUE(held.keepOnly({}));
    EXPECT_TRUE(held.isEmpty());
    EXPECT_EQ(held.flags(), 0u);
}
