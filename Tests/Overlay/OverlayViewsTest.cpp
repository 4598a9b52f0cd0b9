#include "Core/Annotations/OutlinePath.h"
#include "Core/Overlay/AnnotationLayerRules.h"
#include "Overlay/AnnotationCanvas.h"
#include "Overlay/BuddyState.h"
#include "Overlay/TriangleItem.h"
#include "SharedUI/DrawnRegion.h"
#include "SharedUI/FrameClock.h"
#include "SharedUI/Views.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/ViewChecks.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A display of 800 x 600 points whose views are given texts from outside.
class OverlayViewsTest : public ::testing::Test {
protected:
    std::unique_ptr<QQuickItem> make(const QString& view)
    {
        auto item = Views::make(engine, QStringLiteral("Overlay"), view,
            { { QStringLiteral("state"), QVariant::fromValue(&state) },
              { QStringLiteral("displayID"), 1.0 },
              { QStringLiteral("clock"), QVariant::fromValue(&frames) } });
        item->setSize({ 800, 600 });
        return item;
    }

    const QString huge = QString(10000, QLatin1Char('w'));
    QQmlEngine engine;
    QmlWarnings warnings { engine };
    FakeClock clock;
    FrameClock frames { clock };
    BuddyState state;
};

TEST_F(OverlayViewsTest, EveryViewLoadsAndDrawsWithoutAWarning)
{
    state.setActiveDisplayID(1);
    state.setPosition({ 100, 100 });
    state.setLabelText(QStringLiteral("Here"));
    for (const char* view : { "OverlayScene", "BuddyView", "AnnotationLayerView", "HighlightLayerView" })
        make(QString::fromLatin1(view));
    const QVariantMap pill { { QStringLiteral("color"), QColor(Qt::blue) } };
    for (const char* view : { "BubbleView", "StreamCaption", "GreetingCaption" })
        Views::make(engine, QStringLiteral("Overlay"), QString::fromLatin1(view), pill);
    EXPECT_EQ(warnings.take(), QStringList());
}

// A glyph that starts moving while a caption builds up starts its own frames,
// which read the clock afresh and give the caption a new picture: that must
// not come back to the glyph's demand as a change of what it binds to.
TEST_F(OverlayViewsTest, AGlyphStartsMovingBesideATimedCaptionWithoutABindingLoop)
{
    state.setActiveDisplayID(1);
    state.setPosition({ 100, 100 });
    state.setIsVisible(true);
    state.setCaptionText(QStringLiteral("Once upon a time there was a bakery."));
    state.setCaptionStart(clock.now());
    const auto view = make(QStringLiteral("BuddyView"));
    for (const BuddyMode& mode : { BuddyMode::listening(), BuddyMode::thinking(), BuddyMode::followingCursor() }) {
        clock.advance(std::chrono::milliseconds(40));
        state.setMode(mode);
    }
    EXPECT_EQ(warnings.take(), QStringList());
}

TEST_F(OverlayViewsTest, LongBubblesAndLabelsAreCutShortInsteadOfRunningOffTheDisplay)
{
    state.setActiveDisplayID(1);
    state.setPosition({ 100, 100 });
    state.setLabelText(huge);
    state.setTextBubble(huge);
    state.setStreamBubbleText(huge + QLatin1Char(' ') + huge);
    state.setStreamBubbleStart(clock.now().addSecs(-600));
    const auto view = make(QStringLiteral("BuddyView"));

    for (const char* name : { "label", "textBubble", "agentBubble" }) {
        const auto* bubble = view->findChild<QQuickItem*>(QString::fromLatin1(name));
        ASSERT_TRUE(bubble) << name;
        EXPECT_TRUE(bubble->isVisible()) << name;
        EXPECT_LE(bubble->width(), 340) << name;
        EXPECT_GT(bubble->height(), 20) << name;
        EXPECT_LT(bubble->height(), 250) << name;
    }
}

TEST_F(OverlayViewsTest, AnEmptyBubbleAndAHugeCaptionDrawWithinTheLayer)
{
    state.setActiveDisplayID(1);
    state.setTextBubble(QString());
    const auto buddy = make(QStringLiteral("BuddyView"));
    EXPECT_TRUE(buddy->findChild<QQuickItem*>(QStringLiteral("textBubble"))->isVisible());

    state.setAnnotations({ { .id = QUuid::createUuid(),
                             .displayID = 1,
                             .shape = { AnnotationShape::Box { QRectF(100, 300, 200, 100) } },
                             .label = huge } });
    state.setAnnotationsVisible(true);
    const auto layer = make(QStringLiteral("AnnotationLayerView"));
    const auto* canvas = layer->findChild<AnnotationCanvas*>();
    ASSERT_TRUE(canvas);
    EXPECT_GE(canvas->x(), 0);
    EXPECT_LE(canvas->x() + canvas->width(), 800);
    EXPECT_GT(canvas->width(), 700);
}

// Without a compositing manager the companion and its pointing label are
// cut to their shapes: the glows and the corners of the boxes around them
// would show as black squares following the pointer.
TEST_F(OverlayViewsTest, TheCompanionAndItsLabelAreCutToTheirShapesNotTheirBoxes)
{
    state.setActiveDisplayID(1);
    state.setIsVisible(true);
    state.setPosition({ 200, 200 });
    state.setLabelText(QStringLiteral("Here"));
    const auto view = make(QStringLiteral("BuddyView"));
    const QRegion region = DrawnRegion::of(*view, QRect(0, 0, 800, 600));

    const auto* triangle = view->findChild<TriangleItem*>();
    ASSERT_TRUE(triangle);
    ASSERT_GT(triangle->opacity() * triangle->parentItem()->opacity(), 0);
    const QRectF box = triangle->mapRectToScene(triangle->boundingRect());
    EXPECT_TRUE(region.contains(box.center().toPoint()));
    for (const QPointF& corner : { box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight() })
        EXPECT_FALSE(region.contains((corner + (box.center() - corner) * 0.1).toPoint())) << corner.x() << "," << corner.y();

    const auto* label = view->findChild<QQuickItem*>(QStringLiteral("label"));
    ASSERT_TRUE(label && label->isVisible());
    const QRectF pill = label->mapRectToScene(label->boundingRect());
    EXPECT_TRUE(region.contains(pill.center().toPoint()));
    // The glow reaches beyond the pill; the cut does not.
    EXPECT_FALSE(region.contains(QPoint(int(pill.left()) - 3, int(pill.center().y()))));
    EXPECT_FALSE(region.contains(QPoint(int(pill.center().x()), int(pill.top()) - 3)));
}

// Without a compositing manager a window is cut to where it draws, and what
// lies outside an outline's band shows black: an outline's region is a ring
// along its line, never the box that would hide what it outlines.
TEST_F(OverlayViewsTest, AnOutlineDrawsOnlyAlongItsLine)
{
    const QRectF target(200, 200, 300, 200);
    const struct {
        const char* name;
        AnnotationShape shape;
    } cases[] {
        { "circle", { AnnotationShape::Circle { target } } },
        { "loop", { AnnotationShape::Loop { target } } },
        { "box", { AnnotationShape::Box { target } } },
    };
    state.setActiveDisplayID(1);
    state.setAnnotationsVisible(true);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        state.setAnnotations({ { .id = QUuid::createUuid(), .displayID = 1, .shape = test.shape } });
        const auto layer = make(QStringLiteral("AnnotationLayerView"));
        const QRegion region = DrawnRegion::of(*layer, QRect(0, 0, 800, 600));

        for (const OutlinePath::Polyline& line : OutlinePath::polylines(test.shape, AnnotationLayerRules::fallbackSeed)) {
            for (const QPointF& point : line)
                EXPECT_TRUE(region.contains(point.toPoint())) << point.x() << "," << point.y();
        }
        const QPointF centre = target.center();
        for (const QPointF& inside : { centre, centre - QPointF(target.width() / 4, 0),
                                       centre + QPointF(target.width() / 4, 0), centre + QPointF(0, target.height() / 4) })
            EXPECT_FALSE(region.contains(inside.toPoint())) << inside.x() << "," << inside.y();
        EXPECT_FALSE(region.contains(QPoint(20, 20)));
    }

    // A caption's pill is drawn whole, beside the band.
    const auto boxRegion = [&](std::optional<QString> label) {
        state.setAnnotations({ { .id = QUuid::createUuid(),
                                 .displayID = 1,
                                 .shape = { AnnotationShape::Box { target } },
                                 .label = label } });
        return DrawnRegion::of(*make(QStringLiteral("AnnotationLayerView")), QRect(0, 0, 800, 600));
    };
    const QRegion bare = boxRegion(std::nullopt);
    const QRegion pill = boxRegion(QStringLiteral("The chats")) - bare;
    EXPECT_GE(pill.boundingRect().height(), AnnotationLayerRules::captionHeight) << ::testing::PrintToString(pill.boundingRect());
    EXPECT_GE(pill.boundingRect().width(), 50) << ::testing::PrintToString(pill.boundingRect());
}

} // namespace
} // namespace velkin
