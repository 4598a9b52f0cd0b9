#include "RunnerWorld.h"

#include "Agents/IntroSpawner.h"
#include "Core/Support/Log.h"
#include "TestSupport/FakeWozzleAnnouncementOverlay.h"
#include "TestSupport/LogCapture.h"
#include "TestSupport/RunAsync.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A dock that shows every face at one point.
class OneSlotDock final : public WozzleDockPresenting {
public:
    QList<std::pair<QUuid, bool>> arrivals;
    void refresh() override { }
    std::optional<QPointF> slotCenter(const QUuid&) const override { return QPointF(40, 900); }
    void setArriving(const QUuid& chatID, bool arriving) override { arrivals.append({ chatID, arriving }); }
};

IntroSpawn spawnOf(const QString& name)
{
    IntroSpawn spawn { u"#FF8800"_qs, u"Meet Ada"_qs, u"Say hello to {name}"_qs,
        { .look = WozzleLook(0, WozzleHairStyle::Bob, 0, WozzleCharacter::PuffPal) } };
    spawn.identity.name = name;
    return spawn;
}

class IntroSpawnerTest : public ::testing::Test {
protected:
    RunnerWorld world;
    OneSlotDock dock;
    FakeWozzleAnnouncementOverlay overlay;
    IntroSpawner spawner { { *world.runner, *world.store, &dock, overlay, [] { return u"Grace Hopper"_qs; } } };
};

TEST_F(IntroSpawnerTest, TheFirstCueMakesTheAgentStartsItsTaskDocksItAndFliesTheTriangleToIt)
{
    runAsync(spawner.spawn(spawnOf(u"Ada"_qs)));
    ASSERT_EQ(spawner.spawned().size(), 1);
    const QUuid chatID = spawner.spawned().first();
    EXPECT_TRUE(world.store->chat(chatID)->dockedAt);
    EXPECT_EQ(world.fakeEngine.requests.first().prompt, u"Say hello to Grace Hopper"_qs);
    EXPECT_EQ(world.events.first(), WozzleEvent::started(chatID, WozzleRunOrigin::Onboarding));
    EXPECT_EQ(overlay.spawns, (QList<FakeWozzleAnnouncementOverlay::Spawn> { { u"#FF8800"_qs, QPointF(40, 900) } }));
    EXPECT_EQ(dock.arrivals, (QList<std::pair<QUuid, bool>> { { chatID, true }, { chatID, false } }));
}

TEST_F(IntroSpawnerTest, ACueForAnAgentTheUserHasMakesNothing)
{
    LogCapture log;
    world.makeAgent(u"Ada"_qs);
    runAsync(spawner.spawn(spawnOf(u"  ADA\t"_qs)));
    EXPECT_TRUE(spawner.spawned().isEmpty());
    EXPECT_TRUE(overlay.spawns.isEmpty());
    EXPECT_EQ(world.store->wozzles().size(), 1);
    EXPECT_TRUE(log.lines(Log::agents()).contains(u"Intro spawn:   ADA\t exists; skipped"_qs));
}

} // namespace
} // namespace velkin
