#include "Core/Motion/FlightPath.h"

#include <gtest/gtest.h>

#include <cmath>

using velkin::FlightPath;

TEST(FlightPathTest, AnArcsDurationAndHeightFollowFromItsLength)
{
    struct Case {
        double length;
        double duration;
        double rise;
    };
    const Case cases[] = {
        { 100, 0.6, 20 }, { 400, 0.6, 80 }, { 800, 1.0, 80 }, { 2000, 1.4, 80 },
    };
    for (const auto& c : cases) {
        const FlightPath path(QPointF(10, 500), QPointF(10 + c.length, 500));
        EXPECT_DOUBLE_EQ(path.duration(), c.duration) << c.length;
        EXPECT_DOUBLE_EQ(path.distance(), c.length);
        EXPECT_EQ(path.controlPoint(), QPointF(10 + c.length / 2, 500 - c.rise));
        EXPECT_TRUE(path.pulses());
    }
    EXPECT_DOUBLE_EQ(FlightPath(QPointF(0, 0), QPointF(300, 400), 2.5).duration(), 2.5);
}

TEST(FlightPathTest, SamplesRunFromStartToEndAndPulseInTheMiddle)
{
    const FlightPath arc(QPointF(0, 0), QPointF(800, 0));
    for (double t : { -1.0, 0.0 }) {
        const auto sample = arc.sample(t);
        EXPECT_EQ(sample.position, arc.start());
        EXPECT_DOUBLE_EQ(sample.scale, 1);
        EXPECT_DOUBLE_EQ(sample.glowRadius, 8);
    }
    for (double t : { 1.0, 5.0 })
        EXPECT_EQ(arc.sample(t).position, arc.end());

    const auto middle = arc.sample(0.5);
    EXPECT_DOUBLE_EQ(middle.scale, 1.3);
    EXPECT_DOUBLE_EQ(middle.glowRadius, 14);
    EXPECT_EQ(middle.position, QPointF(400, -40)); // halfway up the bow
    EXPECT_DOUBLE_EQ(middle.rotationDegrees, 90); // travelling right: heading 0, plus 90
    EXPECT_LT(arc.sample(0.1).rotationDegrees, 90); // rising on screen at first (y down)

    const auto glide = FlightPath::gliding(QPointF(0, 0), QPointF(0, 300), 0.4);
    EXPECT_FALSE(glide.pulses());
    EXPECT_EQ(glide.controlPoint(), QPointF(0, 150));
    for (double t : { 0.0, 0.1, 0.2, 0.4 }) {
        const auto sample = glide.sample(t);
        EXPECT_DOUBLE_EQ(sample.scale, 1);
        EXPECT_DOUBLE_EQ(sample.glowRadius, 8);
        EXPECT_DOUBLE_EQ(sample.position.x(), 0);
        EXPECT_DOUBLE_EQ(sample.rotationDegrees, 180);
    }
}

TEST(FlightPathTest, ShortAndTimelessFlightsStayWellDefined)
{
    EXPECT_TRUE(FlightPath(QPointF(0, 0), QPointF(0.3, 0.4)).isTrivial());
    EXPECT_FALSE(FlightPath(QPointF(0, 0), QPointF(0.6, 0.8)).isTrivial());

    const FlightPath instant(QPointF(0, 0), QPointF(100, 0), 0);
    for (double t : { 0.0, 1.0 }) {
        const auto sample = instant.sample(t);
        EXPECT_EQ(sample.position, QPointF(100, 0));
        EXPECT_TRUE(std::isfinite(sample.rotationDegrees));
    }
}
