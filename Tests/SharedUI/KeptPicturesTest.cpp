#include "SharedUI/KeptPictures.h"

#include <QPainterPath>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A disc and an antialiased stroke across it, whose edges fall between
// pixels wherever the painter places them.
void paintDisc(QPainter& painter, double scale)
{
    QPainterPath disc;
    disc.addEllipse(QRectF(1, 1, 20, 20));
    painter.save();
    painter.setClipPath(disc);
    painter.fillPath(disc, QColor(0x40, 0x90, 0xd0));
    painter.translate(11, 11);
    painter.scale(scale, scale);
    painter.setPen(QPen(QColor(0xf0, 0xe0, 0x30, 0xc0), 1.7));
    painter.drawLine(QPointF(-9, -4.3), QPointF(8.6, 5.1));
    painter.restore();
}

struct Placement {
    const char* name;
    // The paint device's pixels per point and the painter's own scale and offset.
    double deviceRatio;
    double scale;
    QPointF offset;
};

// What a painter placed so draws on a fresh image, the drawing either
// painted or taken from `kept`.
QImage drawn(const Placement& place, double scale, KeptPictures* kept)
{
    QImage image(QSize(64, 64) * place.deviceRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(place.deviceRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(place.scale, place.scale);
    painter.translate(place.offset);
    const auto paint = [scale](QPainter& on) { paintDisc(on, scale); };
    if (kept)
        kept->draw(painter, QRectF(1, 1, 20, 20), { scale }, paint);
    else
        paint(painter);
    return image;
}

TEST(KeptPicturesTest, KeptPixelsAreThePixelsAFreshPaintLands)
{
    const Placement placements[] = {
        { "whole pixels", 1, 1, QPointF(3, 4) },
        { "fractions of a pixel", 1, 1, QPointF(2.8, 22.8) },
        // A painted item's image rounds its size up to whole pixels.
        { "an item's rounded-up image", 1, 46.0 / 45.6, QPointF(0.3, 22.8) },
        { "two pixels a point", 2, 1, QPointF(5.25, 7.6) },
    };
    for (const Placement& place : placements) {
        KeptPictures kept;
        // Kept at the first sight of each state, copied at the second.
        for (const double scale : { 1.0, 1.02, 1.0, 1.02 })
            EXPECT_EQ(drawn(place, scale, &kept), drawn(place, scale, nullptr)) << place.name << ", scale " << scale;
    }
}

TEST(KeptPicturesTest, APainterPlacedAnotherWayPaintsAfresh)
{
    KeptPictures kept;
    const Placement first { "first", 1, 1, QPointF(2.8, 22.8) };
    const Placement moved { "moved by a fraction", 1, 1, QPointF(3.1, 22.8) };
    drawn(first, 1, &kept);
    EXPECT_EQ(drawn(moved, 1, &kept), drawn(moved, 1, nullptr));

    // A turned painter cannot copy pixels: it paints.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QImage turned = image;
    QPainter viaKept(&image);
    QPainter painted(&turned);
    for (QPainter* painter : { &viaKept, &painted }) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(30, 10);
        painter->rotate(20);
    }
    kept.draw(viaKept, QRectF(1, 1, 20, 20), { 1.0 }, [](QPainter& on) { paintDisc(on, 1); });
    paintDisc(painted, 1);
    viaKept.end();
    painted.end();
    EXPECT_EQ(image, turned);
}

} // namespace
} // namespace velkin
