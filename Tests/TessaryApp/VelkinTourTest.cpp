#include "VelkinProgramTest.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// The Show me panel's button and the card's Continue button, from their
// windows' top left corners.
constexpr QPoint showMeButton { 240, 85 };
constexpr QPoint continueButton { 250, 527 };

// A user who has walked the intro and the permission set-up but not the
// welcome tour, which starts once they are signed in.
class VelkinTourTest : public VelkinNotchTest {
protected:
    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        writeFile(QStringLiteral("config/Velkin/preferences.json"),
            R"({"hasCompletedIntro":true,"hasCompletedPermissions":true,"serverURL":")"
                + server->baseURL().toEncoded() + R"("})");
    }

    // The frame of the one shown window of that title; an empty one while
    // there is none, or when it went between the search and the look.
    QRect frameOf(const QString& title) const
    {
        try {
            return XWindows::shownFrames(*display, title).value(0);
        } catch (const TestEnvironmentError&) {
            return {};
        }
    }

    void click(QPoint point) const
    {
        pointAt(point);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    }

    // Clicks at `point` on the card until the tour reaches `step`: a click
    // before the card takes it counts for nothing.
    bool clickUntilStep(Velkin& velkin, QPoint point, int step, std::chrono::milliseconds limit = 20s) const
    {
        const QString line = QStringLiteral("Tour: step %1").arg(step);
        QElapsedTimer clicked;
        return runUntil([&] {
            if (velkin.log().contains(line))
                return true;
            if (!clicked.isValid() || clicked.hasExpired(1000)) {
                click(frameOf(cardTitle).topLeft() + point);
                clicked.start();
            }
            return false;
        }, limit);
    }

    // Speech played into the desktop's microphone, made with espeak-ng.
    std::unique_ptr<TestProcess> say(const QString& text)
    {
        const QString wav = files.filePath(QStringLiteral("speech-%1.wav").arg(++spoken));
        display->run(QStringLiteral("espeak-ng"), { QStringLiteral("-w"), wav, text });
        return sound->play(wav);
    }

    const QString panelTitle = QStringLiteral("Velkin tour");
    const QString cardTitle = QStringLiteral("Velkin tour card");
    QTemporaryDir files;
    int spoken = 0;
};

// Signed in, the user gets the Show me panel; its button opens the card on
// the microphone test, which lets them on once the microphone hears them.
TEST_F(VelkinTourTest, ThePanelOpensTheCardAndTheMicrophoneTestHearsTheUser)
{
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: Show me panel"))) << velkin->log().join(u'\n').toStdString();
    QRect panel;
    ASSERT_TRUE(runUntil([&] { return !(panel = frameOf(panelTitle)).isEmpty(); }, 10s));
    click(panel.topLeft() + showMeButton);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: card on step 0"))) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return frameOf(panelTitle).isEmpty() && !frameOf(cardTitle).isEmpty(); }, 10s));
    EXPECT_EQ(frameOf(cardTitle).size(), QSize(500, 571));

    // Continue waits for the microphone to hear a voice.
    QTest::qWait(1500);
    click(frameOf(cardTitle).topLeft() + continueButton);
    QTest::qWait(1000);
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Tour: step 1"))) << "Continue let the user on unheard";
    {
        const auto speaking = say(QStringLiteral("Hello there, this is my voice, testing the microphone once more."));
        EXPECT_TRUE(clickUntilStep(*velkin, continueButton, 1)) << velkin->log().join(u'\n').toStdString();
    }
    EXPECT_TRUE(preference(QStringLiteral("hasCompletedTour")).isUndefined()
        || !preference(QStringLiteral("hasCompletedTour")).toBool());

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

} // namespace
} // namespace velkin
