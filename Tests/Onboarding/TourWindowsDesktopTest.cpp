#include "OnboardingDesktopTest.h"

#include "Core/Tour/TourLayout.h"
#include "TestSupport/TestVideo.h"
#include "TestSupport/XScreenReader.h"

#include <QLineF>

using namespace std::chrono_literals;

namespace velkin {
namespace {

const QString panelTitle = QStringLiteral("Velkin tour");
const QString tourCardTitle = QStringLiteral("Velkin tour card");
const QString videoTitle = QStringLiteral("Velkin intro video");
// The Show me panel's button on the screen, and the skip link's middle on the card.
constexpr QPoint showMeButton { 400, 85 };
constexpr int skipLink = 446;

// The tour's child program, which starts the tour at once.
class TourWindowsDesktopTest : public OnboardingDesktopTest {
protected:
    void SetUp() override
    {
        OnboardingDesktopTest::SetUp();
        if (!IsSkipped())
            startHost(TOUR_DESKTOP_HOST);
    }
};

TEST_F(TourWindowsDesktopTest, ThePanelOpensTheCardAndTheWalkGoesToTheEnd)
{
    ASSERT_TRUE(waitFor("ready")) << host->errorOutput().toStdString();
    // Hanging from the top of the first screen, centred.
    ASSERT_TRUE(waitUntil([&] { return frames(panelTitle) == QList { QRect(160, 0, 480, 142) }; }, 10s))
        << ::testing::PrintToString(frames(panelTitle));

    click(showMeButton.x(), showMeButton.y());
    ASSERT_TRUE(waitFor("step 0")) << host->errorOutput().toStdString();
    // 500 x 571 on the same screen, 14 points below its middle; the panel goes.
    const QRect card(150, 29, 500, 571);
    EXPECT_TRUE(waitUntil([&] { return frames(tourCardTitle) == QList { card }; }, 10s))
        << ::testing::PrintToString(frames(tourCardTitle));
    EXPECT_TRUE(waitUntil([&] { return frames(panelTitle).isEmpty(); }, 10s));
    EXPECT_TRUE(waitFor("scrim up"));
    // The companion is sent to the card's corner, in the desktop's points.
    const auto isPark = [](const QByteArray& line) { return line.startsWith("park "); };
    while (std::none_of(lines.begin(), lines.end(), isPark)) {
        const QByteArray read = host->readLine(10s);
        ASSERT_FALSE(read.isEmpty()) << "the companion was not parked";
        lines.append(read);
    }
    const QList<QByteArray> parked = std::find_if(lines.begin(), lines.end(), isPark)->split(' ');
    ASSERT_EQ(parked.size(), 3);
    // Within the half point that placing the card on whole pixels moves it.
    const QPointF parkedAt(parked[1].toDouble(), parked[2].toDouble());
    EXPECT_LE(QLineF(parkedAt, TourLayout::parkPoint(card)).length(), 0.5) << parked[1].data() << "," << parked[2].data();

    // The microphone hears a voice, which enables Continue.
    ASSERT_TRUE(waitFor("done 0"));
    click(card.x() + 250, card.y() + 527);
    ASSERT_TRUE(waitFor("step 1"));

    click(card.x() + skipLink, card.y() + 37); // "Skip demo"
    ASSERT_TRUE(waitFor("step 6"));
    click(card.x() + 250, card.y() + 387); // "Show me" on the closing card
    EXPECT_TRUE(waitUntil([&] { return frames(tourCardTitle).isEmpty(); }, 10s));
    ASSERT_TRUE(waitFor("finished")) << host->errorOutput().toStdString();
    // Each press on the card was told with its place on the screen; the
    // panel's was not.
    QList<QByteArray> cardClicks;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(cardClicks),
        [](const QByteArray& line) { return line.startsWith("card click"); });
    EXPECT_EQ(cardClicks, (QList<QByteArray> { "card click 400 556", "card click 596 66", "card click 400 416" }));
}

// This desktop runs no compositing manager, so a window's transparent
// pixels would show black: the Show me panel and the video's bubble are cut
// to what they draw, and the desktop shows around them, also outside the
// bubble's rounded corners.
TEST_F(TourWindowsDesktopTest, WithoutACompositorThePanelAndTheVideoBubbleShowTheDesktopAroundThem)
{
    constexpr quint32 rootColour = 0x3366CC;
    desktop->server().run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366cc") });
    const XScreenReader screen(desktop->server());
    ASSERT_TRUE(waitFor("ready")) << host->errorOutput().toStdString();
    QRect panel;
    ASSERT_TRUE(waitUntil([&] {
        const QList<QRect> shown = frames(panelTitle);
        panel = shown.isEmpty() ? QRect() : shown.first();
        return !panel.isEmpty() && screen.pixel(panel.center()) != rootColour;
    }, 10s));
    for (const QPoint corner : { panel.bottomLeft() + QPoint(1, -1), panel.bottomRight() + QPoint(-1, -1) })
        EXPECT_EQ(screen.pixel(corner), rootColour) << corner.x() << "," << corner.y();
    host.reset();

    QString error;
    const QString video = makeTestVideo(folder.path(), 30, &error);
    if (video.isEmpty())
        GTEST_SKIP() << error.toStdString();
    xdotool({ QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("200") });
    startHost(TOUR_DESKTOP_HOST, { video });
    // A busy machine may take long to start the player.
    ASSERT_TRUE(waitFor("video ready", 60s)) << host->errorOutput().toStdString();
    QRect window;
    ASSERT_TRUE(waitUntil([&] {
        const QList<QRect> shown = frames(videoTitle);
        window = shown.isEmpty() ? QRect() : shown.first();
        return !window.isEmpty();
    }, 10s));
    // The bubble is 16 inside the window on the left, above and right; the
    // countdown lies under it.
    const QRect bubble = window.adjusted(16, 16, -16, -40);
    ASSERT_TRUE(waitUntil([&] { return screen.pixel(bubble.center()) != rootColour; }, 10s));
    const QList<QPoint> outside {
        window.topLeft() + QPoint(2, 2), window.topRight() + QPoint(-2, 2), window.bottomLeft() + QPoint(2, -2),
        // Outside the rounded corners of the bubble, inside its box.
        bubble.topLeft() + QPoint(0, 2), bubble.topRight() + QPoint(0, 2),
        bubble.bottomLeft() + QPoint(0, -2), bubble.bottomRight() + QPoint(0, -2),
    };
    for (const QPoint point : outside)
        EXPECT_EQ(screen.pixel(point), rootColour) << point.x() << "," << point.y();
    EXPECT_NE(screen.pixel(bubble.topLeft() + QPoint(12, 12)), rootColour) << "inside the corner, the picture";
}

} // namespace
} // namespace velkin
