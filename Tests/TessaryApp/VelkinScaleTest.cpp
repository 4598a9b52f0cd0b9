#include "VelkinProgramTest.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Notch/NotchCopy.h"
#include "Core/Notch/NotchPillCurve.h"
#include "TestSupport/WindowManager.h"

#include <QRegion>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program on a 3840 x 2160 display at a scale above 1, as a desktop sets
// it (Xft.dpi), under Xfwm4 with its compositor on (unless a suite says
// otherwise): every window draws at that scale, so the X server's pixels are
// the scale's multiple of Qt's logical ones, and the pointer, the clicks and
// the accessibility bus must count in the server's.
class VelkinScaleTest : public VelkinNotchTest, public testing::WithParamInterface<double> {
protected:
    VelkinScaleTest() { screenSize = QSize(3840, 2160); }

    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        try {
            display->setScale(scale());
            manager = std::make_unique<WindowManager>(*display, managerKind());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    }

    virtual WindowManagerKind managerKind() const { return WindowManagerKind::Xfwm4Composited; }
    double scale() const { return GetParam(); }
    int device(double logical) const { return int(std::lround(logical * scale())); }

    void click(QPoint point) const
    {
        pointAt(point);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    }

    // A point in the right half of the resting pill, three quarters of the
    // way across, on the line of the capsule that hangs 4 points under its
    // top: a compositing manager shows it clear there but for the capsule,
    // and it takes the pointer all the same.
    QPoint rightHalfOfPill(const QRect& resting) const
    {
        return QPoint(resting.left() + resting.width() * 3 / 4,
            resting.top() + device(4 + NotchPillCurve::restingCapsule.height() / 2));
    }

    QString notchWindow() const { return XWindows::shown(*display, QStringLiteral("Velkin notch")).value(0); }

    QRect button(ScreenReader& reader, const QString& text, const std::function<QRect()>& area) const
    {
        return settledButtonFrame(reader, text, area, screenSize);
    }

    void expectInputWhereDrawn(const char* name, const std::function<QString()>& window)
    {
        velkin::expectInputWhereDrawn(*display, std::string(name) + " at scale " + std::to_string(scale()), window);
    }

    std::unique_ptr<WindowManager> manager;
};

// The resting notch, the quick peek and home each take the pointer over
// everything they draw: a pointer resting on the right half of the pill
// opens the peek, a click on the peek's "Expand Home", where the
// accessibility bus says it is, opens home, and a click on home's Settings
// gear brings the settings.
TEST_P(VelkinScaleTest, ThePeekAndHomeTakeClicksWhereTheyAreDrawn)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ScreenReader reader(*bus, velkin->pid());
    QRect resting;
    ASSERT_TRUE(runUntil([&] { return !(resting = notchFrame()).isEmpty(); }));
    expectInputWhereDrawn("the resting notch", [&] { return notchWindow(); });
    const QPoint rightHalf = rightHalfOfPill(resting);
    // A pointer resting on the pill opens the peek below it.
    pointAt(rightHalf);
    EXPECT_TRUE(runUntil([&] { return notchFrame().height() > 2 * resting.height(); }, 10s))
        << "a pointer on the right half of the pill opened no peek: " << ::testing::PrintToString(notchFrame())
        << velkin->log().join(u'\n').toStdString();
    const QRect expand = button(reader, NotchCopy::expandHome(), [&] { return notchFrame(); });
    ASSERT_FALSE(expand.isEmpty()) << texts(reader.texts(QRect(QPoint(), screenSize)));
    expectInputWhereDrawn("the quick peek", [&] { return notchWindow(); });
    click(expand.center());
    ASSERT_TRUE(velkin->waitForLine(homeOpened, 10s)) << "a click on Expand Home at " << ::testing::PrintToString(expand);

    // Home, grown to its body, draws its sidebar and its page column.
    const XScreenReader screen(*display);
    QRect home;
    EXPECT_TRUE(runUntil([&] {
        home = notchFrame();
        const int y = home.center().y();
        return home.height() > device(HomeLayout::minimumBodySize.height())
            && screen.pixel(QPoint(home.left() + device(6), y)) == rgbOf(HomeInk::sidebar)
            && screen.pixel(QPoint(home.right() - device(6), y)) == rgbOf(HomeInk::content);
    }, 20s)) << ::testing::PrintToString(home);
    expectInputWhereDrawn("home", [&] { return notchWindow(); });

    const QRect gear = button(reader, QStringLiteral("Settings"), [&] { return home; });
    ASSERT_FALSE(gear.isEmpty()) << texts(reader.texts(QRect(QPoint(), screenSize)));
    // The gear, a square of 24 points, is drawn at the foot of the sidebar.
    EXPECT_LT(gear.center().x(), home.left() + device(HomeLayout::sidebarWidth)) << ::testing::PrintToString(gear);
    EXPECT_GT(gear.center().y(), home.center().y()) << ::testing::PrintToString(gear);
    EXPECT_EQ(gear.size(), QSize(device(24), device(24))) << ::testing::PrintToString(gear);
    click(gear.center());
    EXPECT_TRUE(runUntil([&] { return !XWindows::shownFrames(*display, QStringLiteral("Settings")).isEmpty(); }, 15s))
        << "a click on the Settings gear at " << ::testing::PrintToString(gear) << " brought no settings\n"
        << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A click on the right half of the resting pill opens home.
TEST_P(VelkinScaleTest, AClickOnTheRightHalfOfThePillOpensHome)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    QRect resting;
    ASSERT_TRUE(runUntil([&] { return !(resting = notchFrame()).isEmpty(); }));
    const QPoint rightHalf = rightHalfOfPill(resting);
    click(rightHalf);
    EXPECT_TRUE(velkin->waitForLine(homeOpened, 10s))
        << "a click on the right half of the pill at " << ::testing::PrintToString(rightHalf) << " opened nothing";
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The same under Openbox, without a compositing manager.
class VelkinScaleWithoutCompositorTest : public VelkinScaleTest {
protected:
    WindowManagerKind managerKind() const override { return WindowManagerKind::Openbox; }
};

// Without a compositing manager each window is cut to what it draws: the
// resting notch shows its whole capsule, takes the pointer exactly where it
// shows (its input shape is its bounding shape) and opens home on a click on
// the capsule's right half.
TEST_P(VelkinScaleWithoutCompositorTest, TheRestingNotchShowsItsWholeCapsuleAndTakesThePointerThere)
{
    constexpr quint32 rootColour = 0x3366CC;
    display->run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366cc") });
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    QRect resting;
    ASSERT_TRUE(runUntil([&] { return !(resting = notchFrame()).isEmpty(); }));
    const QSizeF capsule = NotchPillCurve::restingCapsule;
    const QRect rightHalf(resting.center().x() + device(capsule.width() / 8), resting.top() + device(4),
        device(capsule.width() / 4), device(capsule.height()));
    const XScreenReader screen(*display);
    const auto shown = [&] {
        const QByteArray pixels = screen.pixels(rightHalf);
        const auto* rgb = reinterpret_cast<const quint32*>(pixels.constData());
        return int(std::count_if(rgb, rgb + rightHalf.width() * rightHalf.height(),
            [](quint32 pixel) { return (pixel & 0xFFFFFF) != rootColour; }));
    };
    EXPECT_TRUE(runUntil([&] { return shown() > rightHalf.width() * rightHalf.height() / 2; }, 10s))
        << "the right half of the capsule " << ::testing::PrintToString(rightHalf) << " shows " << shown()
        << " pixels of the notch";
    const auto region = [&](XScreenReader::Shape kind) {
        QRegion joined;
        for (const QRect& rect : screen.shape(notchWindow().toUInt(), kind))
            joined += rect;
        return joined;
    };
    EXPECT_TRUE(runUntil([&] {
        const QRegion bounding = region(XScreenReader::Shape::Bounding);
        return !bounding.isEmpty() && region(XScreenReader::Shape::Input) == bounding;
    }, 10s)) << "input shape " << ::testing::PrintToString(region(XScreenReader::Shape::Input).boundingRect())
             << ", bounding shape " << ::testing::PrintToString(region(XScreenReader::Shape::Bounding).boundingRect());

    click(rightHalf.center());
    EXPECT_TRUE(velkin->waitForLine(homeOpened, 10s))
        << "a click on the right half of the capsule at " << ::testing::PrintToString(rightHalf.center()) << " opened nothing";
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The permission panel, which takes the pointer wherever it shows, is cut to
// its card at the scale: past the part of the window that Qt's logical
// pixels count (a shape left in them would end there), and no further than
// the window.
TEST_P(VelkinScaleWithoutCompositorTest, ThePermissionPanelShowsItsWholeCard)
{
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"hasCompletedIntro":true,"serverURL":")" + server->baseURL().toEncoded() + R"("})");
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(velkin->waitForLine(QRegularExpression(QStringLiteral("^Permission panel on .+$"))));
    const XScreenReader screen(*display);
    QRect frame;
    QRect shown;
    EXPECT_TRUE(runUntil([&] {
        const QString panel = XWindows::shown(*display, QStringLiteral("Velkin permissions")).value(0);
        frame = XWindows::frame(*display, panel);
        shown = screen.boundingShape(panel.toUInt()).value_or(QRect());
        return frame.isValid() && !shown.isEmpty() && QRect(QPoint(), frame.size()).contains(shown)
            && shown.right() >= frame.width() / scale() && shown.bottom() >= frame.height() / scale();
    }, 10s)) << "the panel " << ::testing::PrintToString(frame) << " shows " << ::testing::PrintToString(shown);
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// One X screen split into a 3840 x 2160 monitor and a 1920 x 1080 one to its
// right, at scale 2: the small one is 960 x 540 points.
class VelkinTwoMonitorsTest : public VelkinNotchTest {
protected:
    VelkinTwoMonitorsTest() { screenSize = QSize(3840 + 1920, 2160); }

    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        try {
            display->setScale(2);
            display->setMonitor(QStringLiteral("large"), large, true);
            display->setMonitor(QStringLiteral("small"), small, false);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    const QRect large { 0, 0, 3840, 2160 };
    const QRect small { 3840, 0, 1920, 1080 };
};

// Home opens on the pointer's monitor and stays inside it, on the small
// monitor too, where its default and even its smallest body are taller than
// the monitor.
TEST_F(VelkinTwoMonitorsTest, HomeFitsTheSmallMonitorItOpensOn)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(runUntil([&] { return XWindows::shownFrames(*display, QStringLiteral("Velkin notch")).size() == 2; }))
        << ::testing::PrintToString(XWindows::shownFrames(*display, QStringLiteral("Velkin notch")));
    pointAt(small.center());
    EXPECT_EQ(launch()->waitForExit(10s), 0);
    ASSERT_TRUE(velkin->waitForLine(homeOpened));

    // Home's window on the small monitor, once it has grown out of the
    // notch (and stops growing): taller than a quarter of the monitor.
    QRect home;
    QRect before;
    EXPECT_TRUE(runUntil([&] {
        const QList<QRect> frames = XWindows::shownFrames(*display, QStringLiteral("Velkin notch"));
        before = std::exchange(home, frames.value(1));
        return home.height() > small.height() / 4 && home == before;
    }, 20s)) << ::testing::PrintToString(home);
    EXPECT_TRUE(small.contains(home)) << "home " << ::testing::PrintToString(home) << " runs off the monitor "
                                      << ::testing::PrintToString(small);
    // It still takes the monitor's width less its margins, 8 points a side.
    EXPECT_EQ(home.width(), small.width() - 2 * 2 * int(HomeLayout::screenMargin)) << ::testing::PrintToString(home);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, VelkinScaleTest, testing::Values(2.0, 1.5), scaleTestName);
INSTANTIATE_TEST_SUITE_P(Scales, VelkinScaleWithoutCompositorTest, testing::Values(2.0, 1.5), scaleTestName);

} // namespace
} // namespace velkin
