#include "OnboardingDesktopTest.h"

#include "Core/Tour/TourLayout.h"

#include <QLineF>

using namespace std::chrono_literals;

namespace velkin {
namespace {

const QString panelTitle = QStringLiteral("Velkin tour");
const QString tourCardTitle = QStringLiteral("Velkin tour card");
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

} // namespace
} // namespace velkin
