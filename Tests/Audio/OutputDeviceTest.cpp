/*
 * Changes the default sink of a real test server with pactl and checks what OutputRoute and
 * SystemOutputVolume make of it. Commands go to the server directly while the readings come
 * through the fixture's client, so the two sides meet only after a delay and the tests poll with
 * waitFor.
 */
#include "Audio/OutputRoute.h"
#include "Audio/SystemOutputVolume.h"
#include "Core/AlwaysOn/AlwaysOnRules.h"
#include "SoundServerFixture.h"

namespace velkin {
namespace {

using namespace std::chrono_literals;

class OutputDeviceTest : public SoundServerFixture {
protected:
    // Returns pactl's raw text for "mute" or "volume"; callers search it for a fragment. The
    // server resolves @DEFAULT_SINK@ at each call, so the answer is for whichever sink is the
    // default then.
    QByteArray sinkState(const char* what) const
    {
        return server->pactl({ QStringLiteral("get-sink-%1").arg(QString::fromLatin1(what)), QStringLiteral("@DEFAULT_SINK@") });
    }
};

TEST_F(OutputDeviceTest, TheRouteFollowsTheDefaultOutputAndOnlyHeadphonesArePrivate)
{
    OutputRoute route({ *pulse });
    // The test sink is a null sink: software, never private.
    ASSERT_EQ(route.current(), OutputRouteReading { AlwaysOnRules::fourCC(u"virt") });

    int changes = 0;
    route.watch([&changes] { ++changes; });
    // The sink has to exist before it can be made the default. Its bluetooth bus is what makes the
    // route private.
    server->loadModule(QStringLiteral("module-null-sink"),
        { QStringLiteral("sink_name=earbuds"),
            QStringLiteral("sink_properties=\"device.description=Earbuds device.bus=bluetooth\"") });
    server->pactl({ QStringLiteral("set-default-sink"), QStringLiteral("earbuds") });
    ASSERT_TRUE(waitFor([&changes] { return changes == 1; }, 5s));
    EXPECT_TRUE(AlwaysOnRules::isPrivate(route.current()));

    // A volume change is no change of route.
    server->pactl({ QStringLiteral("set-sink-volume"), QStringLiteral("earbuds"), QStringLiteral("40%") });
    // Had the volume change been counted, changes would reach 2 with the earbuds still the
    // default, or end at 3; either fails an expectation below.
    server->pactl({ QStringLiteral("set-default-sink"), PulseAudioServer::sinkName() });
    ASSERT_TRUE(waitFor([&changes] { return changes == 2; }, 5s));
    EXPECT_FALSE(AlwaysOnRules::isPrivate(route.current()));

    // Stopping twice must do no harm. The switch after it would be the third change, and the short
    // wait gives a late callback time to show up.
    route.stop();
    route.stop();
    server->pactl({ QStringLiteral("set-default-sink"), QStringLiteral("earbuds") });
    QTest::qWait(300);
    EXPECT_EQ(changes, 2);
}

TEST_F(OutputDeviceTest, UnmutingClearsTheMuteAndRaisesOnlyAnInaudibleVolume)
{
    SystemOutputVolume volume({ *pulse });
    // A fair volume survives unmuting, so 30% stays 30%, while 2% and 0% are raised to 50%. The
    // second row shows that the volume is raised even when there is no mute to clear.
    const struct {
        const char* name;
        bool muted;
        const char* before;
        float reported;
        QByteArray mutedAfter;
        QByteArray volumeAfter;
    } cases[] = {
        { "muted at a fair volume", true, "30%", 0.3f, "Mute: no", "30%" },
        { "unmuted but nearly silent", false, "2%", 0.02f, "Mute: no", "50%" },
        { "muted and silent", true, "0%", 0.0f, "Mute: no", "50%" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->pactl({ QStringLiteral("set-sink-mute"), QStringLiteral("@DEFAULT_SINK@"), QString::number(int(c.muted)) });
        server->pactl({ QStringLiteral("set-sink-volume"), QStringLiteral("@DEFAULT_SINK@"), QString::fromLatin1(c.before) });

        // The reading follows once the server has told of the change.
        const auto reads = [&] {
            const auto level = volume.current();
            // The tolerance of 0.005 keeps the rows apart: 2% must read between 0.015 and 0.025,
            // so the 30% left by the first row cannot pass for it. unmute() then starts from a
            // reading that matches the server.
            return level && level->isMuted == c.muted && level->volume && std::abs(*level->volume - c.reported) < 0.005f;
        };
        EXPECT_TRUE(waitFor(reads, 5s));

        volume.unmute();
        EXPECT_TRUE(waitFor([&] { return sinkState("mute").contains(c.mutedAfter); }, 5s)) << sinkState("mute").constData();
        EXPECT_TRUE(waitFor([&] { return sinkState("volume").contains(c.volumeAfter); }, 5s))
            << sinkState("volume").constData();
    }
}

} // namespace
} // namespace velkin
