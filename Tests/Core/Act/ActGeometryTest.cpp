#include "Core/Act/ActGeometry.h"

#include <gtest/gtest.h>

using namespace velkin;

namespace {

ComputerElement element(QRectF frame, QRectF screenFrame)
{
    return { 1, QStringLiteral("button"), QString(), std::nullopt, frame, screenFrame, true, false };
}

} // namespace

TEST(ActGeometryTest, ScreenPointUsesTheFirstElementWithAWidth)
{
    ComputerState reading;
    EXPECT_EQ(ActGeometry::screenPoint(10, 10, reading), std::nullopt);
    reading.elements = { element(QRectF(0, 0, 0, 10), QRectF(0, 0, 0, 5)) };
    EXPECT_EQ(ActGeometry::screenPoint(10, 10, reading), std::nullopt);

    reading.elements.append(element(QRectF(20, 40, 60, 80), QRectF(110, 220, 30, 40)));
    reading.elements.append(element(QRectF(0, 0, 10, 10), QRectF(0, 0, 10, 10)));
    EXPECT_EQ(ActGeometry::screenPoint(20, 40, reading), QPointF(110, 220));
    EXPECT_EQ(ActGeometry::screenPoint(80, 100, reading), QPointF(140, 250));
}

TEST(ActGeometryTest, OverlayTargetFlipsIntoTheDisplayThatHoldsThePoint)
{
    const ActGeometry::Display main { 1, QRectF(0, 0, 1440, 900) };
    const ActGeometry::Display above { 2, QRectF(0, 900, 1920, 1080) };
    const ActGeometry::Display right { 3, QRectF(1440, 0, 1280, 800) };

    EXPECT_EQ(ActGeometry::overlayTarget(QPointF(100, 100), { above, right }), std::nullopt);
    EXPECT_EQ(ActGeometry::overlayTarget(QPointF(100, 100), { above, main }), (ActFlight { QPointF(100, 800), 1 }));
    // A point above the main display (negative y in top-left space).
    EXPECT_EQ(ActGeometry::overlayTarget(QPointF(100, -500), { main, above }), (ActFlight { QPointF(100, 1400), 2 }));
    // Maximum edges belong to the next display.
    EXPECT_EQ(ActGeometry::overlayTarget(QPointF(1440, 200), { main, right }), (ActFlight { QPointF(1440, 700), 3 }));
    EXPECT_EQ(ActGeometry::overlayTarget(QPointF(5000, 100), { main, right }), std::nullopt);
}
