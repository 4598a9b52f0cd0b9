#include "Overlay/AnnotationCanvas.h"
#include "Overlay/BuddyState.h"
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
class OverlayViewsTest : public testing::Test {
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

} // namespace
} // namespace velkin
