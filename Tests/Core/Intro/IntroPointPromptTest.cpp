#include "Core/Intro/IntroPointPrompt.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

// A 1000 x 500 pixel screenshot of a 2000 x 1000 point display whose bottom
// left corner is at (x, 0) in global points.
DisplayCapture capture(quint32 id, double x, bool isCursorScreen)
{
    DisplayCapture capture;
    capture.displayID = id;
    capture.isCursorScreen = isCursorScreen;
    capture.screenshotPixelSize = QSizeF(1000, 500);
    capture.displayFrame = QRectF(x, 0, 2000, 1000);
    return capture;
}

TEST(IntroPointPromptTest, TheFirstLabelledPointTagNamesTheTarget)
{
    const QList<DisplayCapture> one { capture(7, 0, false) };
    EXPECT_EQ(IntroPointPrompt::target(QStringLiteral("ooh, shiny [POINT:100,50:Shiny Logo]"), one),
        (IntroPointPrompt::Target { QPointF(200, 900), 7, QStringLiteral("shiny logo") }));

    // Outside the screenshot: clamped to the display's right edge at its bottom.
    EXPECT_EQ(IntroPointPrompt::target(QStringLiteral("[POINT:5000,9000:far]"), one)->point, QPointF(2000, 0));

    // A tag without a label is passed over; no point tag or no capture gives nothing.
    EXPECT_EQ(IntroPointPrompt::target(QStringLiteral("[POINT:1,1] [POINT:100,50:here]"), one)->quip,
        QStringLiteral("here"));
    EXPECT_EQ(IntroPointPrompt::target(QStringLiteral("just words"), one), std::nullopt);
    EXPECT_EQ(IntroPointPrompt::target(QStringLiteral("[POINT:100,50:here]"), {}), std::nullopt);
}

TEST(IntroPointPromptTest, TheScreenNumberChoosesTheCaptureElseTheCursorsScreen)
{
    const QList<DisplayCapture> two { capture(1, 0, false), capture(2, 2000, true) };
    struct Case {
        const char* reply;
        quint32 display;
    };
    for (const Case& c : {
             Case { "[POINT:10,10:hey]", 2 },
             Case { "[POINT:10,10:hey:screen1]", 1 },
             Case { "[POINT:10,10:hey:screen3]", 2 },
         })
        EXPECT_EQ(IntroPointPrompt::target(QString::fromUtf8(c.reply), two)->displayID, c.display) << c.reply;
}

} // namespace
} // namespace velkin
