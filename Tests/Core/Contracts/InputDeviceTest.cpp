#include "Core/Contracts/InputDevice.h"

#include <gtest/gtest.h>

using namespace velkin;

TEST(InputDeviceTest, SavedDeviceWhenAvailableElseTheSystemDefault)
{
    const InputDevice builtIn { QStringLiteral("BuiltIn"), QStringLiteral("MacBook Microphone"), true, false };
    const InputDevice headset { QStringLiteral("USB-1"), QStringLiteral("Headset"), false, false };
    const InputDevice twin { QStringLiteral("USB-1"), QStringLiteral("Headset (2)"), false, false };
    const QList<InputDevice> available { builtIn, headset, twin };

    EXPECT_EQ(InputDeviceChoice::resolve(QStringLiteral("USB-1"), available, builtIn), headset);
    EXPECT_EQ(InputDeviceChoice::resolve(QStringLiteral("gone"), available, builtIn), builtIn);
    EXPECT_EQ(InputDeviceChoice::resolve(std::nullopt, available, std::nullopt), std::nullopt);
    EXPECT_EQ(InputDeviceChoice::resolve(std::nullopt, available, headset), headset);
    EXPECT_EQ(InputDeviceChoice::resolve(QStringLiteral("USB-1"), {}, std::nullopt), std::nullopt);
}
