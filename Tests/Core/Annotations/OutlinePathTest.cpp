#include "Core/Annotations/OutlinePath.h"

#include <gtest/gtest.h>

#include <QLineF>

#include <cmath>
#include <limits>
#include <numbers>

using velkin::AnnotationShape;
namespace OutlinePath = velkin::OutlinePath;

namespace {

const AnnotationShape circle { AnnotationShape::Circle { QRectF(100, 200, 80, 40) } };
const AnnotationShape loop { AnnotationShape::Loop { QRectF(100, 200, 80, 40) } };
const AnnotationShape box { AnnotationShape::Box { QRectF(100, 100, 50, 50) } };
const AnnotationShape arrow { AnnotationShape::Arrow { QPointF(10, 10), QPointF(110, 10) } };

AnnotationShape underline(double width)
{
    return { AnnotationShape::Underline { QPointF(50, 60), width } };
}

} // namespace

TEST(OutlinePathTest, TheSeedMakesTheWobbleRepeatableAndDifferentPerAnnotation)
{
    for (const auto& shape : { circle, loop, box, arrow, underline(60) })
        EXPECT_EQ(OutlinePath::polylines(shape, 42), OutlinePath::polylines(shape, 42));
    for (const auto& shape : { circle, loop, box })
        EXPECT_NE(OutlinePath::polylines(shape, 1), OutlinePath::polylines(shape, 2));
    for (const auto& shape : { arrow, underline(60) })
        EXPECT_EQ(OutlinePath::polylines(shape, 1), OutlinePath::polylines(shape, 2));

    // The draws are those of the published SplitMix64: its first two outputs
    // for seed 0 move the box's first corner (bottom left, grown by 6).
    const QPointF corner = OutlinePath::polylines(box, 0).first().first();
    EXPECT_DOUBLE_EQ(corner.x(), 94 + 2 * 0.7666216164272852);
    EXPECT_DOUBLE_EQ(corner.y(), 156 + 2 * -0.13694400590298006);
}

TEST(OutlinePathTest, EachShapeHasItsOwnOutline)
{
    const auto ring = OutlinePath::polylines(circle, 7);
    ASSERT_EQ(ring.size(), 1);
    EXPECT_EQ(ring[0].size(), 8);
    EXPECT_EQ(ring[0].first(), ring[0].last());

    const auto lasso = OutlinePath::polylines(loop, 7);
    ASSERT_EQ(lasso.size(), 1);
    EXPECT_EQ(lasso[0].size(), 65);
    EXPECT_NE(lasso[0].first(), lasso[0].last());
    EXPECT_NEAR(lasso[0].first().x(), 140, 1); // starts at the top
    EXPECT_NEAR(lasso[0].first().y(), 200, 1);

    const auto frame = OutlinePath::polylines(box, 7);
    ASSERT_EQ(frame.size(), 1);
    EXPECT_EQ(frame[0].size(), 5);
    EXPECT_EQ(frame[0].first(), frame[0].last());

    const auto pointer = OutlinePath::polylines(arrow, 7);
    ASSERT_EQ(pointer.size(), 3);
    EXPECT_EQ(pointer[0], QList<QPointF>({ QPointF(10, 10), QPointF(110, 10) }));
    EXPECT_EQ(pointer[1].last(), QPointF(110, 10));
    EXPECT_NEAR(pointer[1].first().x(), 110 - 14 * std::cos(28 * std::numbers::pi / 180), 1e-9);
    EXPECT_NEAR(pointer[1].first().y(), 10 + 14 * std::sin(28 * std::numbers::pi / 180), 1e-9);
    EXPECT_EQ(OutlinePath::startPoint(arrow, 7), QPointF(10, 10));
}

TEST(OutlinePathTest, AnUnderlineHasAPointEverySixPointsWithinLimits)
{
    struct Case {
        double width;
        qsizetype points;
    };
    const Case cases[] = { { 30, 6 }, { 6, 2 }, { 11, 2 }, { 12, 3 }, { 0, 2 }, { -30, 2 }, { 1e12, 1001 } };
    for (const auto& c : cases) {
        const auto lines = OutlinePath::polylines(underline(c.width), 0);
        ASSERT_EQ(lines.size(), 1) << c.width;
        EXPECT_EQ(lines[0].size(), c.points) << c.width;
    }
    const auto wave = OutlinePath::polylines(underline(30), 0)[0];
    EXPECT_EQ(wave.first(), QPointF(50, 63));
    EXPECT_EQ(wave.last(), QPointF(80, 63));

    for (double width : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() }) {
        EXPECT_TRUE(OutlinePath::polylines(underline(width), 0).isEmpty());
        EXPECT_EQ(OutlinePath::startPoint(underline(width), 0), QPointF(0, 0));
    }
}

TEST(OutlinePathTest, OnlyCirclesAndBoxesGlideOffTheirOutline)
{
    for (const auto& shape : { loop, arrow, underline(60) }) {
        EXPECT_EQ(OutlinePath::glideEnd(shape, 3), std::nullopt);
        EXPECT_EQ(OutlinePath::glideHeading(shape, 3), std::nullopt);
    }
    for (const auto& shape : { circle, box }) {
        const auto end = OutlinePath::glideEnd(shape, 3);
        ASSERT_TRUE(end);
        ASSERT_TRUE(OutlinePath::glideHeading(shape, 3));
        // Outside the outline: farther from the centre than the side it leaves.
        const auto outline = OutlinePath::polylines(shape, 3)[0];
        const QPointF along = outline[0] + (outline[outline.size() - 2] - outline[0]) * (2.0 / 3);
        const QPointF centre = std::get_if<AnnotationShape::Box>(&shape.value)
            ? QRectF(100, 100, 50, 50).center()
            : QRectF(100, 200, 80, 40).center();
        EXPECT_GT(QLineF(*end, centre).length(), QLineF(along, centre).length());
        EXPECT_NEAR(QLineF(*end, along).length(), OutlinePath::glideDistance, 1e-9);
    }
}

TEST(OutlinePathTest, LabelsSitBesideTheShapeAndStayInsideTheBounds)
{
    const QRectF display(0, 0, 1440, 900);
    const QSizeF label(100, 20);
    EXPECT_EQ(OutlinePath::labelCentre(arrow, 0, label, display), QPointF(58, 18)); // pushed right and down
    EXPECT_EQ(OutlinePath::labelCentre(underline(200), 0, label, display), QPointF(150, 83));

    const AnnotationShape low { AnnotationShape::Box { QRectF(600, 500, 100, 50) } };
    const QPointF above = OutlinePath::labelCentre(low, 0, label, display);
    EXPECT_NEAR(above.x(), 650, 2);
    EXPECT_NEAR(above.y(), 500 - 6 - 35, 2);

    const AnnotationShape atTop { AnnotationShape::Circle { QRectF(600, 2, 100, 30) } };
    EXPECT_DOUBLE_EQ(OutlinePath::labelCentre(atTop, 0, label, display).y(), 18); // top 8 points inside

    // Too small for the label: the far side wins.
    EXPECT_EQ(OutlinePath::labelCentre(arrow, 0, label, QRectF(0, 0, 50, 20)), QPointF(-8, 2));
}
