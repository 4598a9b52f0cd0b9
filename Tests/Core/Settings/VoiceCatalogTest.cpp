#include "Core/Settings/VoiceCatalog.h"

#include <gtest/gtest.h>

#include <limits>

namespace velkin {
namespace {

TEST(VoiceCatalogTest, ASpeedSnapsToTheNearestChoiceAndATieToTheSlowerOne)
{
    const struct {
        double speed;
        double snapped;
    } cases[] = {
        { 0.625, 0.5 }, { 0.875, 0.75 }, { 0.876, 1.0 }, { 1.3, 1.25 }, { 3, 1.5 }, { -2, 0.5 },
        { std::numeric_limits<double>::infinity(), 1.0 }, { std::numeric_limits<double>::quiet_NaN(), 1.0 },
    };
    for (const auto& [speed, snapped] : cases)
        EXPECT_EQ(VoiceCatalog::snappedSpeed(speed), snapped) << speed;
}

TEST(VoiceCatalogTest, AnUnknownVoiceIsTheDefaultVoice)
{
    EXPECT_EQ(VoiceCatalog::voice(QStringLiteral("sage")).id, u"sage");
    EXPECT_EQ(VoiceCatalog::voice(QStringLiteral("nobody")).id, u"marin");
}

TEST(VoiceCatalogTest, SpeedLabelsAndTheSampleLine)
{
    EXPECT_EQ(VoiceCatalog::speedLabel(0.75), u"0.75x");
    EXPECT_EQ(VoiceCatalog::speedLabel(1.0), u"1x");
    EXPECT_EQ(VoiceCatalog::speedLabel(1.25), u"1.25x");
    EXPECT_EQ(VoiceCatalog::sampleLine(VoiceCatalog::voice(QStringLiteral("ash"))),
        u"Hi, I'm Ash. This is how I'll sound when I answer you.");
}

} // namespace
} // namespace velkin
