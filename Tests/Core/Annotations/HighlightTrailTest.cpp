#include "Core/Annotations/HighlightTrail.h"

#include <gtest/gtest.h>

using velkin::HighlightTrail;
using velkin::UserStroke;

namespace {

const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);

} // namespace

TEST(HighlightTrailTest, NearlyUnmovedSamplesAreNotRecordedUnlessTheDisplayChanges)
{
    HighlightTrail trail;
    EXPECT_TRUE(trail.add(QPointF(10, 10), 1, start));
    EXPECT_FALSE(trail.add(QPointF(10, 10), 1, start.addMSecs(500)));
    EXPECT_FALSE(trail.add(QPointF(10.3, 10.3), 1, start.addMSecs(600)));
    EXPECT_TRUE(trail.add(QPointF(10.5, 10), 1, start.addMSecs(700)));
    EXPECT_TRUE(trail.add(QPointF(10.5, 10), 2, start.addMSecs(800)));
    ASSERT_EQ(trail.samples().size(), 3);
    EXPECT_EQ(trail.samples()[2].displayID, 2u);
    EXPECT_EQ(trail.samples()[2].time, start.addMSecs(800));
}

TEST(HighlightTrailTest, SegmentsHoldThenFade)
{
    const std::pair<double, double> cases[] = { { 0, 1 }, { 1, 1 }, { 1.25, 0.5 }, { 1.5, 0 }, { 9, 0 }, { -1, 1 } };
    for (const auto& [age, opacity] : cases)
        EXPECT_DOUBLE_EQ(HighlightTrail::segmentOpacity(age), opacity) << age;
}

TEST(HighlightTrailTest, StrokesFollowTheDisplayAndDropTaps)
{
    const auto drawn = [](const QList<std::pair<quint32, QPointF>>& samples) {
        HighlightTrail trail;
        int ms = 0;
        for (const auto& [display, point] : samples)
            trail.add(point, display, start.addMSecs(ms += 5000)); // pauses never split a stroke
        return trail.strokes();
    };

    const auto three = drawn({ { 1, { 0, 0 } }, { 1, { 30, 0 } }, { 2, { 0, 0 } }, { 2, { 0, 40 } },
                               { 1, { 0, 0 } }, { 1, { 0, 24 } } });
    EXPECT_EQ(three, (QList<UserStroke> { { 1, { { 0, 0 }, { 30, 0 } } }, { 2, { { 0, 0 }, { 0, 40 } } },
                                          { 1, { { 0, 0 }, { 0, 24 } } } }));

    EXPECT_TRUE(drawn({ { 1, { 0, 0 } }, { 1, { 10, 10 } } }).isEmpty()) << "a tap";
    EXPECT_TRUE(drawn({ { 1, { 0, 0 } }, { 2, { 100, 100 } } }).isEmpty()) << "single points";
    EXPECT_EQ(drawn({ { 1, { 0, 0 } }, { 1, { 24, 0 } } }).size(), 1);
    EXPECT_TRUE(HighlightTrail().strokes().isEmpty());
}
