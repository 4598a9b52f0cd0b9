#include "Core/Microphone/MicrophoneFailover.h"
#include "Core/Microphone/MicrophoneFallback.h"
#include "Core/Microphone/MicrophoneStallWatch.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkin {
namespace {

InputDevice device(const char* uid, bool isBuiltIn = false, bool isVirtual = false)
{
    return { QString::fromLatin1(uid), QStringLiteral("Mic ") + QString::fromLatin1(uid), isBuiltIn, isVirtual };
}

MicrophoneStallWatch::TimePoint at(double seconds)
{
    return MicrophoneStallWatch::TimePoint(std::chrono::microseconds(std::llround(seconds * 1e6)));
}

TEST(MicrophoneStallWatchTest, StallsWithoutBuffersAndOnBuiltInSilence)
{
    // No buffer at all: four seconds of grace.
    MicrophoneStallWatch waiting(at(0), false);
    EXPECT_FALSE(waiting.isStalled(at(3.99)));
    EXPECT_TRUE(waiting.isStalled(at(4)));

    // After a buffer, two seconds without the next one.
    MicrophoneStallWatch flowing(at(0), false);
    flowing.heard(true, at(1));
    EXPECT_FALSE(flowing.isStalled(at(2.99)));
    EXPECT_TRUE(flowing.isStalled(at(3)));

    // An external device may send zeros for ever.
    MicrophoneStallWatch external(at(0), false);
    for (int i = 1; i <= 100; ++i)
        external.heard(false, at(i * 0.1));
    EXPECT_FALSE(external.isStalled(at(10.05)));

    // A built-in one with only zeros stalls two seconds after the start...
    MicrophoneStallWatch mute(at(0), true);
    mute.heard(false, at(0.5));
    EXPECT_FALSE(mute.isStalled(at(1.99)));
    mute.heard(false, at(1.9));
    EXPECT_TRUE(mute.isStalled(at(2)));

    // ...and two seconds after its last real sample; sound every 1.9 s keeps
    // it alive.
    MicrophoneStallWatch builtIn(at(0), true);
    for (int i = 1; i <= 5; ++i) {
        builtIn.heard(true, at(i * 1.9));
        builtIn.heard(false, at(i * 1.9 + 1));
        EXPECT_FALSE(builtIn.isStalled(at(i * 1.9 + 1.85)));
    }
    builtIn.heard(false, at(11));
    EXPECT_TRUE(builtIn.isStalled(at(11.5)));
}

TEST(MicrophoneFallbackTest, PrefersABuiltInDeviceAndNeverAVirtualOne)
{
    const struct {
        const char* name;
        QList<InputDevice> available;
        QSet<QString> excluded;
        std::optional<QString> pick;
    } cases[] = {
        { "built-in late in the list", { device("a"), device("usb"), device("laptop", true) }, {},
            QStringLiteral("laptop") },
        { "first of the rest", { device("a"), device("usb"), device("dock") }, {}, QStringLiteral("usb") },
        { "excluded and virtual are skipped",
            { device("a"), device("usb"), device("loop", false, true), device("dock") }, { QStringLiteral("usb") },
            QStringLiteral("dock") },
        { "only the failing and virtual devices", { device("a"), device("loop", true, true) }, {}, std::nullopt },
        { "nothing available", {}, {}, std::nullopt },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pick = MicrophoneFallback::pick(QStringLiteral("a"), c.available, c.excluded);
        EXPECT_EQ(pick ? std::optional(pick->uid) : std::nullopt, c.pick);
    }
}

class MicrophoneFailoverTest : public ::testing::Test {
protected:
    MicrophoneFailoverTest()
    {
        failover.setOnEvent([this](const MicrophoneFailover::Event& event) { events.append(event); });
    }

    QList<InputDevice> devices { device("a"), device("b"), device("c"), device("loop", false, true) };
    std::optional<QString> saved = QStringLiteral("a");
    QList<MicrophoneFailover::Event> events;
    MicrophoneFailover failover { { [this] { return devices; }, [this] { return saved; } } };
};

TEST_F(MicrophoneFailoverTest, SwitchesToEachReplacementInTurnUntilNoneIsLeft)
{
    EXPECT_EQ(failover.deviceUID(), QStringLiteral("a"));

    EXPECT_EQ(failover.switchAway(device("a")), QStringLiteral("b"));
    EXPECT_EQ(failover.deviceUID(), QStringLiteral("b"));
    // The same device failing again changes nothing.
    EXPECT_EQ(failover.switchAway(device("a")), QStringLiteral("b"));

    EXPECT_EQ(failover.switchAway(device("b")), QStringLiteral("c"));
    EXPECT_EQ(failover.deviceUID(), QStringLiteral("c"));

    // Stranded: the saved device is asked for again.
    EXPECT_EQ(failover.switchAway(device("c")), std::nullopt);
    EXPECT_EQ(failover.deviceUID(), QStringLiteral("a"));
    EXPECT_EQ(failover.fallbackUID(), std::nullopt);

    const QList<MicrophoneFailover::Event> expected {
        MicrophoneFailover::Switched { QStringLiteral("Mic a"), QStringLiteral("Mic b") },
        MicrophoneFailover::Switched { QStringLiteral("Mic b"), QStringLiteral("Mic c") },
        MicrophoneFailover::NoMicrophone { QStringLiteral("Mic c") },
    };
    EXPECT_EQ(events, expected);
}

TEST_F(MicrophoneFailoverTest, ANewChoiceOrAResetForgetsTheFailures)
{
    failover.switchAway(device("a"));
    failover.switchAway(device("b"));
    ASSERT_EQ(failover.deviceUID(), QStringLiteral("c"));

    // The user picks "b", which failed before: it is tried again.
    saved = QStringLiteral("b");
    EXPECT_EQ(failover.deviceUID(), QStringLiteral("b"));
    EXPECT_EQ(failover.switchAway(device("b")), QStringLiteral("a"));

    failover.reset();
    EXPECT_EQ(failover.deviceUID(), QStringLiteral("b"));
    EXPECT_EQ(failover.fallbackUID(), std::nullopt);
}

TEST_F(MicrophoneFailoverTest, ASwitchFromTheSystemDefaultHoldsWhileTheSettingStaysDefault)
{
    saved = std::nullopt;
    EXPECT_EQ(failover.switchAway(device("b")), QStringLiteral("a"));
    EXPECT_EQ(failover.deviceUID(), QStringLiteral("a"));
    EXPECT_EQ(failover.deviceUID(), QStringLiteral("a"));

    saved = QStringLiteral("c");
    EXPECT_EQ(failover.deviceUID(), QStringLiteral("c"));
}

} // namespace
} // namespace velkin
