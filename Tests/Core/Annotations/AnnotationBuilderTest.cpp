#include "Core/Annotations/AnnotationBuilder.h"

#include <gtest/gtest.h>

using velkin::Annotation;
using velkin::AnnotationInk;
using velkin::AnnotationShape;
using velkin::DisplayCapture;
using velkin::DrawShape;
using velkin::ResponseTag;
namespace AnnotationBuilder = velkin::AnnotationBuilder;

namespace {

DisplayCapture capture(quint32 id, bool cursor = false)
{
    // A 1280 x 800 screenshot of a 1440 x 900 display: 1.125 points a pixel.
    return { .displayID = id, .isCursorScreen = cursor, .screenshotPixelSize = { 1280, 800 },
             .displayFrame = { 0, 0, 1440, 900 } };
}

ResponseTag draw(DrawShape shape, std::optional<int> screen = std::nullopt,
                 std::optional<QString> label = std::nullopt)
{
    return { ResponseTag::Draw { .shape = shape, .label = label, .screenIndex = screen } };
}

AnnotationShape shapeOf(const DrawShape& shape)
{
    const auto built = AnnotationBuilder::annotations({ draw(shape) }, { capture(1) });
    EXPECT_EQ(built.size(), 1);
    return built.value(0).shape;
}

} // namespace

TEST(AnnotationBuilderTest, DrawTagsLandOnTheScreenTheyName)
{
    const QList<DisplayCapture> captures { capture(1), capture(2, true) };
    const std::pair<std::optional<int>, quint32> cases[] = { { 2, 2 }, { 1, 1 }, { 0, 2 }, { 3, 2 }, { std::nullopt, 2 } };
    for (const auto& [screen, display] : cases) {
        const auto built = AnnotationBuilder::annotations({ draw({ DrawShape::Box { 1, 1, 2, 2 } }, screen) }, captures);
        ASSERT_EQ(built.size(), 1);
        EXPECT_EQ(built[0].displayID, display);
    }
    const auto noCursor = AnnotationBuilder::annotations({ draw({ DrawShape::Box { 1, 1, 2, 2 } }) },
                                                         { capture(5), capture(6) });
    EXPECT_EQ(noCursor.value(0).displayID, 5u);
    EXPECT_TRUE(AnnotationBuilder::annotations({ draw({ DrawShape::Box { 1, 1, 2, 2 } }) }, {}).isEmpty());
}

TEST(AnnotationBuilderTest, ShapesAreScaledIntoOverlayPoints)
{
    const std::pair<DrawShape, AnnotationShape> cases[] = {
        { { DrawShape::Circle { 100, 100, 200, 100 } }, { AnnotationShape::Circle { QRectF(112.5, 112.5, 225, 112.5) } } },
        { { DrawShape::Box { 5000, 100, 10, 10 } }, { AnnotationShape::Box { QRectF(1412, 112.5, 24, 24) } } },
        { { DrawShape::Box { 1200, 100, 200, 100 } }, { AnnotationShape::Box { QRectF(1350, 112.5, 86, 112.5) } } },
        { { DrawShape::Arrow { -40, -10, 640, 400 } }, { AnnotationShape::Arrow { QPointF(0, 0), QPointF(720, 450) } } },
        // The underline's start is clamped, its width only scaled.
        { { DrawShape::Underline { 1300, 100, 2000 } }, { AnnotationShape::Underline { QPointF(1440, 112.5), 2250 } } },
    };
    for (const auto& [draw, shape] : cases)
        EXPECT_EQ(shapeOf(draw), shape);
}

TEST(AnnotationBuilderTest, EveryAnnotationIsNewAccentAndKeepsItsLabel)
{
    const QList<ResponseTag> tags {
        draw({ DrawShape::Circle { 1, 1, 5, 5 } }, std::nullopt, QStringLiteral("Save")),
        ResponseTag { ResponseTag::Point { .x = 3, .y = 4 } },
        draw({ DrawShape::Underline { 1, 1, 50 } }),
    };
    const auto first = AnnotationBuilder::annotations(tags, { capture(1) });
    const auto second = AnnotationBuilder::annotations(tags, { capture(1) });
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].label, QStringLiteral("Save"));
    EXPECT_EQ(first[1].label, std::nullopt);
    for (qsizetype i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].ink, AnnotationInk::Accent);
        EXPECT_FALSE(first[i].id.isNull());
        EXPECT_NE(first[i].id, second[i].id);
    }
}

TEST(AnnotationBuilderTest, AStepTargetIsRingedEvenPastTheEdge)
{
    const auto corner = AnnotationBuilder::targetAnnotation(0, 0, QStringLiteral("File"), capture(4));
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->shape, (AnnotationShape { AnnotationShape::Circle { QRectF(-30, -20, 60, 40) } }));
    EXPECT_EQ(corner->displayID, 4u);
    EXPECT_EQ(corner->label, QStringLiteral("File"));
    EXPECT_EQ(corner->ink, AnnotationInk::Accent);

    const auto middle = AnnotationBuilder::targetAnnotation(640, 400, std::nullopt, capture(4));
    EXPECT_EQ(middle->shape, (AnnotationShape { AnnotationShape::Circle { QRectF(690, 430, 60, 40) } }));
}

TEST(AnnotationBuilderTest, ADegenerateCaptureIsNotDrawnOn)
{
    DisplayCapture empty = capture(1);
    empty.screenshotPixelSize = QSizeF(0, 0);
    EXPECT_TRUE(AnnotationBuilder::annotations({ draw({ DrawShape::Underline { 1, 1, 50 } }) }, { empty }).isEmpty());
    EXPECT_EQ(AnnotationBuilder::targetAnnotation(1, 1, std::nullopt, empty), std::nullopt);
}
