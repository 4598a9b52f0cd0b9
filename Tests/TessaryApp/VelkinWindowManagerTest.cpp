#include "VelkinProgramTest.h"

#include "TestSupport/WindowManager.h"

#include <QImage>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program under a real window manager, which frames the windows it
// manages, stacks and focuses them: Openbox without a compositor, Xfwm4 with
// its own compositor on.
class VelkinWindowManagerTest : public VelkinProgramTest, public testing::WithParamInterface<WindowManagerKind> {
protected:
    void SetUp() override
    {
        VelkinProgramTest::SetUp();
        if (IsSkipped())
            return;
        try {
            manager = std::make_unique<WindowManager>(*display, GetParam());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    void clickAt(QPoint at) const
    {
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                QStringLiteral("1") });
    }

    // The screen as it is now, written as a PNG into the folder that
    // VELKIN_TEST_SCREENSHOTS names, for a person to look at; nothing when
    // it names none.
    void keepScreenshot(const QString& name) const
    {
        const QString folder = qEnvironmentVariable("VELKIN_TEST_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        const QRect screen(0, 0, 1280, 800);
        const QByteArray pixels = XScreenReader(*display).pixels(screen);
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), screen.width(), screen.height(),
            QImage::Format_RGB32);
        image.save(QStringLiteral("%1/%2-%3.png").arg(folder, QString::fromStdString(toString(GetParam())), name));
    }

    // Where a window's own area lies on screen, inside the window manager's
    // frame; an invalid one for no window.
    QRect clientArea(const QString& window) const
    {
        if (window.isEmpty())
            return {};
        const QString info = QString::fromLatin1(display->run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), window }));
        const auto field = [&info](const QString& name) {
            const QRegularExpression line(QStringLiteral("%1:\\s+(-?\\d+)").arg(QRegularExpression::escape(name)));
            return line.match(info).captured(1).toInt();
        };
        return QRect(field(QStringLiteral("Absolute upper-left X")), field(QStringLiteral("Absolute upper-left Y")),
            field(QStringLiteral("Width")), field(QStringLiteral("Height")));
    }

    std::unique_ptr<WindowManager> manager;
};

// A question of another program, as the user's front app would ask it.
std::unique_ptr<TestProcess> askQuestion(const QProcessEnvironment& environment)
{
    QProcessEnvironment gtk = environment;
    gtk.insert(QStringLiteral("GTK_CSD"), QStringLiteral("0"));
    return std::make_unique<TestProcess>(QStringLiteral("zenity"),
        QStringList { QStringLiteral("--question"), QStringLiteral("--title=Front app question"),
            QStringLiteral("--text=Proceed?"), QStringLiteral("--width=360"), QStringLiteral("--height=140") },
        gtk);
}

// With the companion following the pointer, the overlay over the whole
// screen takes none of the user's clicks: the dialog's Yes button answers.
TEST_P(VelkinWindowManagerTest, AClickOnAnotherProgramsButtonLandsThroughTheOverlay)
{
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !XWindows::shown(*display, QStringLiteral("Velkin overlay")).isEmpty(); }, 10000));

    std::unique_ptr<TestProcess> question;
    try {
        question = askQuestion(environment);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    QRect dialog;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        dialog = clientArea(XWindows::shown(*display, QStringLiteral("Front app question")).value(0));
        return dialog.isValid();
    }, 10000));
    // Yes is the right one of the two buttons along the dialog's foot.
    const QPoint yes = dialog.bottomRight() - QPoint(50, 24);
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(yes.x()), QString::number(yes.y()) });
    QTest::qWait(1500);
    keepScreenshot(QStringLiteral("question"));
    const QByteArray under = display->run(QStringLiteral("xdotool"), { QStringLiteral("getmouselocation") });
    for (const QString& overlay : XWindows::shown(*display, QStringLiteral("Velkin overlay")))
        EXPECT_FALSE(under.contains("window:" + overlay.toLatin1())) << under.toStdString();

    clickAt(yes);
    QProcess& answer = question->process();
    EXPECT_TRUE(answer.waitForFinished(10000)) << "the click did not reach the dialog; under the pointer: "
                                                << under.toStdString();
    EXPECT_EQ(answer.exitCode(), 0);
}

// The first-run card stands above the dimming, undimmed, and takes clicks.
TEST_P(VelkinWindowManagerTest, TheFirstRunCardTakesClicksAboveTheDimming)
{
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"serverURL":")" + server->baseURL().toEncoded() + R"("})");
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Intro card shown")));
    QRect card;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        card = XWindows::shownFrames(*display, QStringLiteral("Velkin intro")).value(0);
        return card.isValid();
    }, 10000));
    // The card's ground, inside its rounded corner, is never dimmed: the
    // scrim lies below it.
    const XScreenReader screen(*display);
    const QPoint ground = card.topLeft() + QPoint(24, 24);
    QTest::qWait(2000);
    keepScreenshot(QStringLiteral("first-run-card"));
    EXPECT_GE(Glow::of(screen.pixel(ground)).value(), 20) << Glow::of(screen.pixel(ground)).name();

    // Its button asks the browser for the sign-in page; clicked until it
    // takes (a click right after the card came counts for nothing).
    const auto opened = [&] { return readFile(QStringLiteral("opened")).contains("/v1/auth/google/start"); };
    EXPECT_TRUE(runUntil([&] {
        const QPoint button = lowestDrawnOnCard(card);
        if (!button.isNull())
            clickAt(button);
        return QTest::qWaitFor(opened, 1500);
    }, 30s)) << velkin->log().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinWindowManagerTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited),
    [](const testing::TestParamInfo<WindowManagerKind>& info) { return toString(info.param); });

} // namespace
} // namespace velkin
