/*
 * Checks the timing and measures used to draw annotations. The seconds since an outline's start
 * give its trace progress and its caption's opacity, and trimmed cuts the polylines to that share
 * of their total length. redrawUntil tells from all the start times how long frames are needed.
 */
#include "Core/Overlay/AnnotationLayerRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velkin {
namespace {

TEST(AnnotationLayerRulesTest, AnOutlineTracesInOverFourTenthsWithItsCaptionFirst)
{
    // The trace takes 0.4 s and the caption 0.08 s, so 0.04 s gives 0.1 and 0.5. An outline
    // without a start time has an infinite elapsed time, which must clamp to 1 and so draws it
    // complete.
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        double elapsed;
        double trace;
        double caption;
    } cases[] = {
        { -1, 0, 0 }, { 0, 0, 0 }, { 0.04, 0.1, 0.5 }, { 0.2, 0.5, 1 }, { 0.4, 1, 1 }, { 5, 1, 1 }, { infinity, 1, 1 },
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AnnotationLayerRules::traceProgress(c.elapsed), c.trace, 1e-9) << c.elapsed;
        EXPECT_NEAR(AnnotationLayerRules::captionOpacity(c.elapsed), c.caption, 1e-9) << c.elapsed;
    }
    const QDateTime now(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);
    EXPECT_EQ(AnnotationLayerRules::elapsed(std::nullopt, now), infinity);
    EXPECT_DOUBLE_EQ(AnnotationLayerRules::elapsed(now.addMSecs(-250), now), 0.25);
}

TEST(AnnotationLayerRulesTest, AnArrowTracesItsShaftBeforeItsBarbs)
{
    const QList<OutlinePath::Polyline> arrow { { { 0, 0 }, { 100, 0 } },
                                               { { 90, -10 }, { 100, 0 } },
                                               { { 90, 10 }, { 100, 0 } } };
    // The strokes count as one length, about 128.28 in all, used up in list order. A share of 60 /
    // total therefore ends 60 along the shaft, and half a barb more than 100 ends at (95, -5),
    // midway from (90, -10) to the tip.
    const double barb = std::hypot(10.0, 10.0);
    const double total = 100 + 2 * barb;

    const auto partOfShaft = AnnotationLayerRules::trimmed(arrow, 60 / total);
    ASSERT_EQ(partOfShaft.size(), 1);
    ASSERT_EQ(partOfShaft[0].size(), 2);
    EXPECT_NEAR(partOfShaft[0][1].x(), 60, 1e-9);

    const auto halfIntoFirstBarb = AnnotationLayerRules::trimmed(arrow, (100 + barb / 2) / total);
    ASSERT_EQ(halfIntoFirstBarb.size(), 2);
    EXPECT_EQ(halfIntoFirstBarb[0], arrow[0]);
    ASSERT_EQ(halfIntoFirstBarb[1].size(), 2);
    EXPECT_NEAR(halfIntoFirstBarb[1][1].x(), 95, 1e-9);
    EXPECT_NEAR(halfIntoFirstBarb[1][1].y(), -5, 1e-9);

    EXPECT_TRUE(AnnotationLayerRules::trimmed(arrow, 0).isEmpty());
    EXPECT_EQ(AnnotationLayerRules::trimmed(arrow, 1), arrow);
}

TEST(AnnotationLayerRulesTest, RedrawsUntilShortlyAfterTheNewestTraceStart)
{
    const QDateTime start(QDate(2025, 3, 7), QTime(9, 0), Qt::UTC);
    const QHash<QUuid, QDateTime> starts { { QUuid::createUuid(), start }, { QUuid::createUuid(), start.addSecs(2) } };
    // The later start is 2000 ms in, and 450 ms are added, which leaves 50 ms after its trace is
    // complete. Without any starts there is nothing to redraw for.
    EXPECT_EQ(AnnotationLayerRules::redrawUntil(starts), start.addMSecs(2450));
    EXPECT_FALSE(AnnotationLayerRules::redrawUntil({}));
}

TEST(AnnotationLayerRulesTest, ACaptionIsPlacedByItsCharacterCount)
{
    // The estimate needs no font: 13 characters at 6.2 plus 20 make 100.6 wide, and the height is
    // 23.
    EXPECT_EQ(AnnotationLayerRules::captionSizeEstimate(QStringLiteral("offshore rock")), QSizeF(13 * 6.2 + 20, 23));
    EXPECT_EQ(AnnotationLayerRules::style(AnnotationInk::White),
              (AnnotationLayerRules::InkStyle { .lineWidth = 2.5, .glowOpacity = 0.6, .glowRadius = 4 }));
}

} // namespace
} // namespace velkin
