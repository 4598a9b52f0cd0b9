#include "TestSupport/TestProcess.h"
#include "TestSupport/TwoScreenDesktop.h"
#include "TestSupport/XWindows.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include <memory>

using namespace std::chrono_literals;

namespace velkin {
namespace {

const QString panelTitle = QStringLiteral("Velkin tour");
const QString cardTitle = QStringLiteral("Velkin tour card");
// The Show me panel's button on the screen, and the skip link's middle on the card.
constexpr QPoint showMeButton { 400, 85 };
constexpr int skipLink = 446;

// The tour's child program on a private desktop of two screens 800 x 600
// side by side, driven with xdotool as a user would.
class TourWindowsDesktopTest : public testing::Test {
protected:
    void SetUp() override
    {
        try {
            desktop = std::make_unique<TwoScreenDesktop>();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        host = std::make_unique<TestProcess>(QStringLiteral(TOUR_DESKTOP_HOST),
            QStringList { folder.filePath(QStringLiteral("preferences.json")) }, desktop->childEnvironment());
    }

    bool waitFor(const QByteArray& line)
    {
        for (QByteArray read = host->readLine(10s); !read.isEmpty(); read = host->readLine(10s)) {
            lines.append(read);
            if (read == line)
                return true;
        }
        return false;
    }

    QList<QRect> frames(const QString& title) const
    {
        try {
            return XWindows::shownFrames(desktop->server(), title);
        } catch (const TestEnvironmentError&) {
            return {}; // a window that went between the search and the look
        }
    }

    // After the guard that drops clicks right after a step change.
    void click(int x, int y)
    {
        QThread::msleep(450);
        desktop->server().run(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(x), QString::number(y), QStringLiteral("click"),
                QStringLiteral("1") });
    }

    std::unique_ptr<TwoScreenDesktop> desktop;
    QTemporaryDir folder;
    std::unique_ptr<TestProcess> host;
    QList<QByteArray> lines;
};

TEST_F(TourWindowsDesktopTest, ThePanelOpensTheCardAndTheWalkGoesToTheEnd)
{
    ASSERT_TRUE(waitFor("ready")) << host->errorOutput().toStdString();
    // Hanging from the top of the first screen, centred.
    ASSERT_TRUE(waitUntil([&] { return frames(panelTitle) == QList { QRect(160, 0, 480, 142) }; }, 10s))
        << testing::PrintToString(frames(panelTitle));

    click(showMeButton.x(), showMeButton.y());
    ASSERT_TRUE(waitFor("step 0")) << host->errorOutput().toStdString();
    // 500 x 571 on the same screen, 14 points below its middle; the panel goes.
    const QRect card(150, 29, 500, 571);
    EXPECT_TRUE(waitUntil([&] { return frames(cardTitle) == QList { card }; }, 10s))
        << testing::PrintToString(frames(cardTitle));
    EXPECT_TRUE(waitUntil([&] { return frames(panelTitle).isEmpty(); }, 10s));
    EXPECT_TRUE(waitFor("scrim up"));

    // The microphone hears a voice, which enables Continue.
    ASSERT_TRUE(waitFor("done 0"));
    click(card.x() + 250, card.y() + 527);
    ASSERT_TRUE(waitFor("step 1"));

    click(card.x() + skipLink, card.y() + 37); // "Skip demo"
    ASSERT_TRUE(waitFor("step 6"));
    click(card.x() + 250, card.y() + 387); // "Show me" on the closing card
    EXPECT_TRUE(waitUntil([&] { return frames(cardTitle).isEmpty(); }, 10s));
    ASSERT_TRUE(waitFor("finished")) << host->errorOutput().toStdString();
}

} // namespace
} // namespace velkin
