/*
 * Pins down when BuddyState notifies and what a new one holds. Each property has its own signal,
 * and the general changed signal goes out along with it; writing an equal value sends neither. The
 * frames and the controller build on both the quiet repeats and the starting values.
 */
#include "Overlay/BuddyState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(BuddyStateTest, OnlyAChangedValueNotifiesAndOnlyItsOwnObservers)
{
    BuddyState state;
    QSignalSpy position(&state, &BuddyState::positionChanged);
    QSignalSpy rotation(&state, &BuddyState::rotationDegreesChanged);
    QSignalSpy mode(&state, &BuddyState::modeChanged);
    QSignalSpy flights(&state, &BuddyState::spawnFlightsChanged);
    QSignalSpy ring(&state, &BuddyState::clickRingChanged);
    QSignalSpy any(&state, &BuddyState::changed);

    // The first write equals the starting position and the third repeats the second, so one of the
    // three notifies.
    state.setPosition({ 0, 0 });
    state.setPosition({ 3, 0 });
    state.setPosition({ 3, 0 });
    EXPECT_EQ(position.count(), 1);
    EXPECT_EQ(rotation.count(), 0);

    // The text inside a mode counts in the comparison: Mail to Notes is a change, Mail to Mail is
    // not.
    state.setMode(BuddyMode::acting(QStringLiteral("Mail")));
    state.setMode(BuddyMode::acting(QStringLiteral("Mail")));
    state.setMode(BuddyMode::acting(QStringLiteral("Notes")));
    EXPECT_EQ(mode.count(), 2);

    const SpawnFlight flight { .id = QUuid::createUuid(), .displayID = 1 };
    state.appendSpawnFlight(flight);
    // Setting a list equal to the present one is silent. Appending the same flight again still
    // notifies, since the list grows to two entries; its id is not used to drop it.
    state.setSpawnFlights({ flight });
    state.appendSpawnFlight(flight);
    EXPECT_EQ(flights.count(), 2);

    const ClickRing click { 1, { 5, 5 }, QDateTime::currentDateTimeUtc() };
    state.setClickRing(click);
    state.setClickRing(click);
    EXPECT_EQ(ring.count(), 1);

    // One position, two modes, two flight lists and one ring make six general signals.
    EXPECT_EQ(any.count(), position.count() + mode.count() + flights.count() + ring.count());
}

TEST(BuddyStateTest, AFreshStateRestsVisibleOnNoDisplay)
{
    const BuddyState state;
    EXPECT_TRUE(state.isVisible());
    EXPECT_EQ(state.activeDisplayID(), std::nullopt);
    EXPECT_EQ(state.rotationDegrees(), -35);
    EXPECT_EQ(state.glowRadius(), 8);
    EXPECT_EQ(state.labelScale(), 0.5);
    EXPECT_EQ(state.colorHex(), QStringLiteral("#3380FF"));
    EXPECT_TRUE(state.greetingFadesIn());
}

} // namespace
} // namespace velkin
