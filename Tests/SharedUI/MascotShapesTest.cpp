#include "SharedUI/MascotShapes.h"

#include "PictureChecks.h"
#include "SharedUI/ChibiEye.h"
#include "SharedUI/ChibiHead.h"
#include "SharedUI/MascotInk.h"
#include "SharedUI/SleepyEye.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A part drawn straight onto a clear image, one pixel per point.
template<typename Draw>
QImage drawn(QSize size, Draw draw)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

TEST(MascotShapesTest, CloudIsTheUnionOfItsBodyAndTenPuffs)
{
    const QPainterPath cloud = CloudShape::path(QRectF(0, 0, 100, 50));
    // Puff 3 (centre (40, 9), radii 17 × 15.3) and its mirror reach highest,
    // puffs 1 and 6 widest, puffs 8 and 9 lowest.
    EXPECT_EQ(cloud.boundingRect(), QRectF(0, 9 - 15.3, 100, 41 + 11.7 - (9 - 15.3)));
    // Overlaps stay filled: the winding rule fills the union.
    EXPECT_EQ(cloud.fillRule(), Qt::WindingFill);
    for (const QPointF inside : { QPointF(50, 25), QPointF(40, 9), QPointF(8.5, 26), QPointF(40, -6) })
        EXPECT_TRUE(cloud.contains(inside)) << inside.x() << ", " << inside.y();
    for (const QPointF outside : { QPointF(1, 1), QPointF(50, -6), QPointF(99, 49) })
        EXPECT_FALSE(cloud.contains(outside)) << outside.x() << ", " << outside.y();
}

TEST(MascotShapesTest, EyeArcRisesByItsLiftAndSpikePointsUp)
{
    const QRectF box(10, 10, 20, 10);
    const QPainterPath flat = EyeArc { 0 }.path(box);
    EXPECT_EQ(flat.boundingRect(), QRectF(10, 20, 20, 0));
    const QPainterPath high = EyeArc { 1.15 }.path(box);
    EXPECT_EQ(high.elementCount(), 3);
    EXPECT_EQ(QPointF(high.elementAt(1)), QPointF(20, 20 - 11.5));
    EXPECT_EQ(QPointF(high.elementAt(2)), box.bottomRight());

    const QPainterPath spike = SpikeShape::path(box);
    EXPECT_EQ(QPointF(spike.elementAt(0)), QPointF(20, 10));
    EXPECT_EQ(spike.boundingRect(), box);
}

TEST(MascotShapesTest, ChibiEyesShutToASliverAndOpenTallerThanWide)
{
    ensureQuickApplication();
    const auto eyeHeight = [](double openness) {
        const QImage image = drawn(QSize(100, 200), [&](QPainter& painter) {
            ChibiEye { Qt::red, openness }.paint(painter, QRectF(0, 0, 100, 200));
        });
        return pictures::drawnBounds(image, qRgba(0, 0, 0, 0)).height();
    };
    // A 100-point disc centred in its area, scaled only in height.
    EXPECT_NEAR(eyeHeight(1), 100, 2);
    EXPECT_NEAR(eyeHeight(0), 10, 2);
    EXPECT_NEAR(eyeHeight(-3), 10, 2);
    EXPECT_NEAR(eyeHeight(1.15), 115, 2);
}

TEST(MascotShapesTest, ChibiHairStylesDrawTheirOwnLocksBunsAndSpikes)
{
    ensureQuickApplication();
    const QColor hair(0x6C, 0xC0, 0x70);
    const auto head = [&](ChibiHead::HairStyle style) {
        return drawn(QSize(300, 300), [&](QPainter& painter) {
            ChibiHead { hair, Qt::blue, style, 1 }.paint(painter, QRectF(50, 50, 200, 200));
        });
    };
    const QImage bob = head(ChibiHead::HairStyle::Bob);
    const QImage buns = head(ChibiHead::HairStyle::Buns);
    const QImage spiky = head(ChibiHead::HairStyle::Spiky);
    const auto isHair = [&](const QImage& image, double dx, double dy) {
        return pictures::isNear(image.pixel(int(150 + dx * 200), int(150 + dy * 200)), hair.rgb());
    };
    // The side lock, low on the left outside the hair mass: bob only.
    EXPECT_TRUE(isHair(bob, -0.47, 0.22));
    EXPECT_FALSE(isHair(buns, -0.47, 0.22));
    EXPECT_FALSE(isHair(spiky, -0.47, 0.22));
    // The top buns, and the small low bun on the right only.
    EXPECT_TRUE(isHair(buns, -0.45, -0.35));
    EXPECT_TRUE(isHair(buns, 0.45, -0.35));
    EXPECT_TRUE(isHair(buns, 0.50, 0.20));
    EXPECT_FALSE(isHair(buns, -0.50, 0.20));
    EXPECT_FALSE(isHair(bob, -0.45, -0.35));
    // A spike tip above the hair mass, turned 8 degrees to the right.
    EXPECT_TRUE(isHair(spiky, 0.07, -0.48));
    EXPECT_FALSE(isHair(bob, 0.07, -0.48));
    EXPECT_FALSE(isHair(buns, 0.07, -0.48));
}

TEST(MascotShapesTest, SleepyEyeIsAWhiteStrokeOfItsBox)
{
    ensureQuickApplication();
    const SleepyEye eye { 1, 40 };
    EXPECT_EQ(eye.size(), QSizeF(40, 18));
    const QImage open = drawn(QSize(80, 60), [&](QPainter& painter) { eye.paint(painter, QPointF(40, 30)); });
    const QImage shut = drawn(QSize(80, 60), [&](QPainter& painter) {
        SleepyEye { 0, 40 }.paint(painter, QPointF(40, 30));
    });
    // Round caps add half the 12-point stroke all round.
    EXPECT_NEAR(pictures::drawnBounds(open, qRgba(0, 0, 0, 0)).height(), 18 + 12, 2);
    EXPECT_NEAR(pictures::drawnBounds(shut, qRgba(0, 0, 0, 0)).height(), 12, 2);
    // The apex, at the top of the box.
    EXPECT_EQ(open.pixel(40, 22), qRgb(255, 255, 255));
}

} // namespace
} // namespace velkin
