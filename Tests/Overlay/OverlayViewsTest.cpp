#include "Overlay/AnnotationCanvas.h"
#include "Overlay/BuddyState.h"
#include "Overlay/OverlayQml.h"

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
        auto item = OverlayQml::make(engine, view,
                                     { { QStringLiteral("state"), QVariant::fromValue(&state) },
                                       { QStringLiteral("displayID"), 1.0 } });
        item->setSize({ 800, 600 });
        return item;
    }

    const QString huge = QString(10000, QLatin1Char('w'));
    QQmlEngine engine;
    BuddyState state;
};

TEST_F(OverlayViewsTest, LongBubblesAndLabelsAreCutShortInsteadOfRunningOffTheDisplay)
{
    state.setActiveDisplayID(1);
    state.setPosition({ 100, 100 });
    state.setLabelText(huge);
    state.setTextBubble(huge);
    state.setStreamBubbleText(huge + QLatin1Char(' ') + huge);
    state.setStreamBubbleStart(QDateTime::currentDateTimeUtc().addSecs(-600));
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
