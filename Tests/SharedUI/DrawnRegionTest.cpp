/*
 * Builds small QML scenes and checks, point by point, where DrawnRegion::of says they paint. Each
 * table row goes through regionOf, which wraps the row's items in a 400 x 300 root, loads them
 * with the fixture's engine and asks for the region within that same rectangle. The row's points
 * must then lie inside or outside the result.
 */
#include "SharedUI/DrawnRegion.h"
#include "TestSupport/QuickApplication.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace velkin {
namespace {

class DrawnRegionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQuickApplication(); }

    // The region of one item of `body` inside a 400 x 300 scene.
    QRegion regionOf(const char* body)
    {
        // The root is a bare Item, which paints nothing itself, so whatever the region holds comes
        // from `body`. A body may hold several sibling items.
        const QByteArray qml = "import QtQuick\nimport Velkin.SharedUI\nItem {\nwidth: 400; height: 300\n"
            + QByteArray(body) + "\n}\n";
        const auto view = viewFromText(engine, qml);
        EXPECT_EQ(warnings.take(), QStringList());
        return DrawnRegion::of(*view, QRect(0, 0, 400, 300));
    }

    QQmlEngine engine;
    // Declared after the engine it watches, so it is destroyed first.
    QmlWarnings warnings { engine };
};

// Without a compositing manager a window is cut to this region: a point
// inside it shows what the window draws, a point outside it the desktop.
TEST_F(DrawnRegionTest, EachKindOfItemCountsOnlyWhereItPaints)
{
    // Points sit close to the edge under test. The rounded rectangle covers x 100 to 200, so (101,
    // 130) on its straight left side counts, while (101, 101) lies beyond the corner's arc. The
    // glow takes 12 from within the item's box, which leaves 105 out. The 50 x 30 shape doubled
    // from its top left reaches (200, 160), so (190, 150) counts.
    const struct {
        const char* name;
        const char* body;
        // Empty for an item that draws nothing.
        QList<QPoint> inside;
        QList<QPoint> outside;
    } cases[] {
        { "a rounded rectangle leaves its corners",
            "Rectangle { x: 100; y: 100; width: 100; height: 60; radius: 20; color: 'black' }",
            { { 150, 130 }, { 101, 130 } }, { { 101, 101 }, { 198, 158 }, { 50, 50 } } },
        { "a transparent rectangle draws nothing",
            "Rectangle { x: 100; y: 100; width: 100; height: 60; color: 'transparent' }", {}, { { 150, 130 } } },
        { "a glow is left out",
            "GlowRect { x: 100; y: 100; width: 100; height: 60; glowRadius: 12; radius: 4; color: 'red' }",
            { { 150, 130 } }, { { 105, 130 }, { 150, 105 } } },
        { "a scaled shape area keeps its rounded corners",
            "ShapeArea { x: 100; y: 100; width: 50; height: 30; radius: 10; scale: 2; transformOrigin: Item.TopLeft }",
            { { 190, 150 } }, { { 101, 101 }, { 210, 150 } } },
        { "a clipping item cuts what its children draw",
            "Item { x: 100; y: 100; width: 50; height: 50; clip: true\n"
            "Rectangle { width: 200; height: 200; color: 'black' } }",
            { { 120, 120 } }, { { 170, 120 }, { 120, 170 } } },
        { "a faded item and its children draw nothing",
            "Item { opacity: 0\nRectangle { x: 100; y: 100; width: 50; height: 50; color: 'black' } }", {},
            { { 120, 120 } } },
        { "an invisible handle that takes the pointer counts as its box, a disabled one does not",
            "MouseArea { x: 100; y: 100; width: 8; height: 60 }\n"
            "MouseArea { x: 200; y: 100; width: 8; height: 60; enabled: false }",
            { { 104, 130 } }, { { 110, 130 }, { 204, 130 } } },
        { "text counts as its box", "Text { x: 100; y: 100; text: 'Hello' }", { { 102, 105 } }, { { 90, 105 } } },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const QRegion region = regionOf(test.body);
        for (const QPoint& point : test.inside)
            EXPECT_TRUE(region.contains(point)) << point.x() << "," << point.y();
        for (const QPoint& point : test.outside)
            EXPECT_FALSE(region.contains(point)) << point.x() << "," << point.y();
    }
}

} // namespace
} // namespace velkin
