#include "Core/Wozzles/StarterWozzles.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(StarterWozzlesTest, ThreeFixedStartersAndOnlyTheFirstProposesARoutine)
{
    const QList<WozzleIdentity>& starters = StarterWozzles::fallback();
    ASSERT_EQ(starters.size(), 3);
    EXPECT_EQ(starters, StarterWozzles::fallback());
    EXPECT_EQ(starters[0].name, QStringLiteral("Daily Radar"));
    EXPECT_EQ(starters[1].name, QStringLiteral("Skill Scout"));
    EXPECT_EQ(starters[2].name, QStringLiteral("Idea Lab"));
    ASSERT_TRUE(starters[0].routine);
    EXPECT_EQ(*starters[0].routine, StarterWozzles::dailyRadarRoutine());
    EXPECT_EQ(
        StarterWozzles::dailyRadarRoutine().schedule, (RoutineSchedule { RoutineSchedule::Daily { *RoutineTime::make(8, 0) } }));
    EXPECT_FALSE(starters[1].routine);
    EXPECT_FALSE(starters[2].routine);
    for (const WozzleIdentity& starter : starters) {
        EXPECT_FALSE(starter.isFallback) << starter.name.toStdString();
        EXPECT_EQ(starter.intro.size(), 3);
        EXPECT_EQ(starter.suggestions.size(), 3);
        EXPECT_EQ(starter.look.character(), WozzleCharacter::PuffPal);
    }
    // The starters without a routine close with the ready line.
    EXPECT_EQ(starters[1].intro.last(), StarterWozzles::readyLine);
    EXPECT_EQ(starters[2].intro.last(), StarterWozzles::readyLine);
    EXPECT_EQ(starters[0].look, WozzleLook(0, WozzleHairStyle::Bob, 3, WozzleCharacter::PuffPal));
    EXPECT_EQ(starters[2].look, WozzleLook(2, WozzleHairStyle::Buns, 2, WozzleCharacter::PuffPal));
}

TEST(StarterWozzlesTest, LineIntroducesEachStarter)
{
    const QList<WozzleIdentity>& starters = StarterWozzles::fallback();
    EXPECT_EQ(StarterWozzles::line(starters[0], 0),
        QStringLiteral("meet daily radar. it scans what's moving across startups, jobs, and tools and brings you what matters."));
    EXPECT_EQ(StarterWozzles::line(starters[1], 1),
        QStringLiteral("and skill scout. it finds the skills that are actually worth learning right now."));
    WozzleIdentity odd = starters[2];
    odd.job = QStringLiteral("  Ships Ideas?!\n");
    EXPECT_EQ(StarterWozzles::line(odd, -1), QStringLiteral("and idea lab. it ships Ideas."));
    odd.job = QStringLiteral(" \n ");
    EXPECT_EQ(StarterWozzles::line(odd, 0), QStringLiteral("meet idea lab. it ."));
}

} // namespace
} // namespace velkin
