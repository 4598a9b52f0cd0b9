/*
 * Checks that a level peak falls evenly to nothing over 0.3 s, and that only a reading above the
 * decayed value replaces it.
 */
#include "Core/Tour/LevelEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velkin {
namespace {

TEST(LevelEnvelopeTest, RisesAtOnceAndFallsTheFullScaleInAThirdOfASecond)
{
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(1'000'000, Qt::UTC);
    LevelEnvelope envelope { 1, t };
    EXPECT_DOUBLE_EQ(envelope.value(t.addMSecs(150)), 0.5);
    EXPECT_DOUBLE_EQ(envelope.value(t.addMSecs(300)), 0);
    EXPECT_DOUBLE_EQ(envelope.value(t.addMSecs(-100)), 1);

    // The reading whose level on the bars' scale is `level`.
    const auto rms = [](double level) { return std::pow(level, 1 / 0.76) / 2.85 + 0.008; };
    // At 150 ms the peak of 1 has decayed to 0.5, so 0.4 leaves it alone and 0.6 starts a new one.
    envelope.feed(rms(0.4), t.addMSecs(150));
    EXPECT_EQ(envelope.peakAt, t) << "below the decayed peak";
    envelope.feed(rms(0.6), t.addMSecs(150));
    EXPECT_NEAR(envelope.peak, 0.6, 1e-9);
    EXPECT_EQ(envelope.peakAt, t.addMSecs(150));
    EXPECT_EQ(LevelEnvelope::normalised(0.001), 0);
    EXPECT_EQ(LevelEnvelope::normalised(1), 1);
}

} // namespace
} // namespace velkin
