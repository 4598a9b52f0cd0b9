/*
 * Runs the list of audio inputs against a private sound server, whose sources are added, made
 * default and unloaded while the tests watch. Changes reach the test some time after each command,
 * so a step waits for its effect before the next one. The first test follows the list and its
 * change reports, the second the name a recording is routed to.
 */
#include "Audio/AudioInputDevices.h"
#include "SoundServerFixture.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

using AudioInputDevicesTest = SoundServerFixture;

TEST_F(AudioInputDevicesTest, ListsInputsWithTheirKindsAndReportsEveryChange)
{
    // Only the test sink's monitor exists, and monitors are not inputs.
    EXPECT_TRUE(devices->all().isEmpty());
    EXPECT_EQ(devices->offersInput(), false);

    // Declared before the watch, so it outlives the callback that counts into it.
    int changes = 0;
    auto watch = devices->observeChanges([&changes] { ++changes; });

    const int laptop = server->addListeningSource(QStringLiteral("laptop"), QStringLiteral("Laptop"),
        { QStringLiteral("device.class=sound"), QStringLiteral("device.form_factor=internal") });
    // Waiting for exactly one before adding the next source keeps each report tied to its own
    // cause.
    ASSERT_TRUE(waitFor([&changes] { return changes == 1; }, 5s));
    server->addListeningSource(QStringLiteral("loop"), QStringLiteral("Loop"));
    ASSERT_TRUE(waitFor([&changes] { return changes == 2; }, 5s));

    // The flags follow the properties given above: the source with a device class and form factor
    // sets the first, the bare one the second.
    const InputDevice laptopDevice { QStringLiteral("laptop"), QStringLiteral("Laptop"), true, false };
    const InputDevice loopDevice { QStringLiteral("loop"), QStringLiteral("Loop"), false, true };
    EXPECT_EQ(devices->all(), (QList<InputDevice> { laptopDevice, loopDevice }));
    // A virtual source is a microphone to record from as much as a card's.
    EXPECT_EQ(devices->offersInput(), true);

    server->pactl({ QStringLiteral("set-default-source"), QStringLiteral("loop") });
    ASSERT_TRUE(waitFor([&changes] { return changes == 3; }, 5s));
    EXPECT_EQ(devices->systemDefault(), loopDevice);
    EXPECT_EQ(devices->resolved(QStringLiteral("laptop")), laptopDevice);
    EXPECT_EQ(devices->resolved(QStringLiteral("unplugged")), loopDevice);
    EXPECT_EQ(devices->resolved(std::nullopt), loopDevice);

    // Only what was asked for, and nothing for a volume change.
    server->pactl({ QStringLiteral("set-source-volume"), QStringLiteral("laptop"), QStringLiteral("50%") });
    // Had the volume change counted, four would be reached with the laptop still listed.
    server->unloadModule(laptop);
    ASSERT_TRUE(waitFor([&changes] { return changes == 4; }, 5s));
    EXPECT_EQ(devices->all(), QList<InputDevice> { loopDevice });

    // A dropped watch reports nothing more.
    watch.reset();
    server->addListeningSource(QStringLiteral("late"), QStringLiteral("Late"));
    // There is no event to wait for, so a stray report gets a fixed time to arrive.
    QTest::qWait(300);
    EXPECT_EQ(changes, 4);
}

TEST_F(AudioInputDevicesTest, RoutesToThePresentDeviceOrTheDefault)
{
    server->addListeningSource(QStringLiteral("desk"), QStringLiteral("Desk"));
    server->addListeningSource(QStringLiteral("headset"), QStringLiteral("Headset"));
    // With the desk as default, an answer of "headset" cannot be the fallback.
    server->pactl({ QStringLiteral("set-default-source"), QStringLiteral("desk") });
    // Qt learns of new devices on its own connection.
    ASSERT_TRUE(waitFor([this] { return devices->route(QStringLiteral("headset")) == u"headset"; }, 5s));

    EXPECT_EQ(devices->route(std::nullopt), QStringLiteral("desk"));
    EXPECT_EQ(devices->route(QStringLiteral("unplugged")), QStringLiteral("desk"));

    server->pactl({ QStringLiteral("set-default-source"), QStringLiteral("%1.monitor").arg(PulseAudioServer::sinkName()) });
    EXPECT_TRUE(waitFor([this] { return devices->route(std::nullopt).isEmpty(); }, 5s)) << "a monitor is no input";
}

} // namespace
} // namespace velkin
