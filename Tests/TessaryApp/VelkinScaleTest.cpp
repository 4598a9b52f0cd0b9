#include "VelkinProgramTest.h"

#include "ControlCensus.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Notch/NotchCopy.h"
#include "Core/Notch/NotchPillCurve.h"
#include "TestSupport/WindowManager.h"

#include <QDBusArgument>
#include <QDBusVariant>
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

// Home takes the pointer only where it draws: beside its neck, in the band
// above its body that it leaves clear, a click reaches the window under it.
// That window, xev's, is there before home opens, so home lies over it, and
// its frame's title bar runs under the band: a click there gives it the
// keyboard, which xev prints.
TEST_P(VelkinScaleTest, AWindowBesideHomesNeckTakesClicksThere)
{
    std::unique_ptr<TestProcess> under;
    try {
        under = std::make_unique<TestProcess>(QStringLiteral("stdbuf"),
            QStringList { QStringLiteral("-oL"), QStringLiteral("xev"), QStringLiteral("-name"), QStringLiteral("under the neck"),
                QStringLiteral("-geometry"), QStringLiteral("%1x%2+0+0").arg(screenSize.width() / 2).arg(device(200)),
                QStringLiteral("-event"), QStringLiteral("focus") },
            environment);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    ASSERT_TRUE(runUntil([&] { return !XWindows::shown(*display, QStringLiteral("under the neck")).isEmpty(); }));
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    QRect home;
    ASSERT_TRUE(runUntil([&] { return (home = notchFrame()).height() > device(HomeLayout::minimumBodySize.height()); }, 20s));
    const auto gainsKeyboard = [&](std::chrono::milliseconds limit) {
        return waitUntil([&] {
            try {
                return under->readLine(200ms).startsWith("FocusIn");
            } catch (const TestEnvironmentError&) {
                return false;
            }
        }, limit);
    };
    // What xev printed as it showed and lost the keyboard to home.
    gainsKeyboard(1s);

    // A point half way down the band, over the body, 200 points left of
    // the neck's centre line: the neck, as wide as the notch with its ears,
    // spans less than half that each side, and the smallest body over twice
    // as much.
    // Clicked again while home is open, until the window takes it: home's
    // input shape follows its drawing once the frame that grew it is on the
    // screen, which a busy machine delays, and a home that takes the band
    // stays open and never lets one through.
    const QPoint beside(home.center().x() - device(200), home.top() + device(HomeLayout::fallbackMenuBarHeight / 2));
    EXPECT_TRUE(runUntil([&] {
        if (notchFrame().height() > device(HomeLayout::minimumBodySize.height()))
            click(beside);
        return gainsKeyboard(1s);
    }, 10s)) << "a click beside home's neck at " << ::testing::PrintToString(beside)
             << " did not reach the window under it; home is " << ::testing::PrintToString(home);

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

// A rectangle that the bus gives as four integers, one argument each
// (GetCharacterExtents) or one structure of them (GetExtents); an invalid
// rectangle for a reply of another shape.
QRect extentsOf(const QDBusMessage& reply)
{
    const QVariantList arguments = reply.arguments();
    if (arguments.size() == 4)
        return QRect(arguments[0].toInt(), arguments[1].toInt(), arguments[2].toInt(), arguments[3].toInt());
    if (arguments.size() != 1 || !arguments[0].canConvert<QDBusArgument>())
        return {};
    const QDBusArgument structure = arguments[0].value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    structure.beginStructure();
    structure >> x >> y >> width >> height;
    structure.endStructure();
    return QRect(x, y, width, height);
}

// The program as a screen magnifier follows it, at scale 1 as at 2: home's
// window, its focused field and the caret in it read on the accessibility
// bus where the X server has the window and where the field's glyphs are
// drawn, in the screen's and the window's coordinates; and every control
// home draws says it is shown, so a screen reader's review reads it.
class VelkinMagnifierTest : public VelkinScaleTest {
protected:
    QRect extents(ControlCensus& census, const AccessibilityNode& node, const QString& interface, const QString& method,
        QVariantList arguments)
    {
        return extentsOf(census.ask(node, QStringLiteral("org.a11y.atspi.") + interface, method, arguments));
    }
};

TEST_P(VelkinMagnifierTest, TheWindowTheFocusAndTheCaretReadWhereTheyAreDrawn)
{
    constexpr quint32 screenCoordinates = 0;
    constexpr quint32 windowCoordinates = 1;
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    const QString window = openHomeWithShortcut(*velkin);
    ASSERT_FALSE(window.isEmpty());
    ControlCensus census(*bus, velkin->pid());

    // Home's window reads where X has it, once it has grown to its body,
    // and nothing it draws goes unread.
    const QString title = QStringLiteral("Velkin notch");
    WindowCensus home;
    QRect frame;
    EXPECT_TRUE(runUntil([&] {
        home = census.windows(title).value(0);
        frame = XWindows::frame(*display, window);
        return frame.height() > device(HomeLayout::minimumBodySize.height()) && home.frame == frame;
    }, 20s)) << "the bus has home at " << ::testing::PrintToString(home.frame) << ", X at " << ::testing::PrintToString(frame);
    EXPECT_EQ(home.faults, QStringList()) << censusRules::listing({ home });
    EXPECT_GT(home.controls.size(), 5) << censusRules::listing({ home });

    // A word typed turns the composer into its field, which has the
    // keyboard and lies inside the window.
    const QString word = QStringLiteral("hello");
    display->run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), word });
    CensusFocus field;
    QRect fieldFrame;
    ASSERT_TRUE(runUntil([&] {
        field = census.focusedControl();
        fieldFrame = extents(census, field.node, QStringLiteral("Component"), QStringLiteral("GetExtents"), { screenCoordinates });
        return field.described.startsWith(u"AXTextArea") && !fieldFrame.isEmpty()
            && census.ask(field.node, Atspi::textInterface, QStringLiteral("GetText"), { 0, -1 }).arguments().value(0)
                   == word;
    }, 20s)) << field.described.toStdString() << " at " << ::testing::PrintToString(fieldFrame);
    EXPECT_TRUE(frame.contains(fieldFrame)) << ::testing::PrintToString(fieldFrame) << " outside home "
                                            << ::testing::PrintToString(frame);
    EXPECT_EQ(extents(census, field.node, QStringLiteral("Component"), QStringLiteral("GetExtents"), { windowCoordinates }),
        fieldFrame.translated(-frame.topLeft()));

    // Each character lies inside the field, after the one before it, where
    // its glyph's ink is drawn; the caret stands after the last one, and
    // nothing is drawn between it and the field's end. In the window's
    // coordinates each is the same place less the window's corner.
    const XScreenReader screen(*display);
    const quint32 ground = screen.pixel(QPoint(fieldFrame.right() - device(4), fieldFrame.center().y()));
    const auto inked = [&](const QRect& area) {
        const QByteArray pixels = screen.pixels(area);
        const auto* rgb = reinterpret_cast<const quint32*>(pixels.constData());
        return int(std::count_if(rgb, rgb + area.width() * area.height(),
            [&](quint32 pixel) { return (pixel & 0xFFFFFF) != (ground & 0xFFFFFF); }));
    };
    QRect before;
    for (int offset = 0; offset <= word.size(); ++offset) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        const QRect character = extents(census, field.node, QStringLiteral("Text"), QStringLiteral("GetCharacterExtents"),
            { offset, screenCoordinates });
        EXPECT_TRUE(fieldFrame.contains(character)) << ::testing::PrintToString(character) << " outside the field "
                                                    << ::testing::PrintToString(fieldFrame);
        EXPECT_GE(character.height(), device(10)) << ::testing::PrintToString(character);
        EXPECT_EQ(extents(census, field.node, QStringLiteral("Text"), QStringLiteral("GetCharacterExtents"),
                      { offset, windowCoordinates }),
            character.translated(-frame.topLeft()));
        if (offset < word.size()) {
            EXPECT_GT(inked(character), 0) << "no glyph drawn at " << ::testing::PrintToString(character);
            EXPECT_GE(character.left(), before.isNull() ? fieldFrame.left() : before.right()) << ::testing::PrintToString(character);
        } else {
            const QRect beyond(QPoint(character.right() + device(3), character.top()),
                QPoint(fieldFrame.right() - device(4), character.bottom()));
            EXPECT_EQ(inked(beyond), 0) << "ink beyond the caret at " << ::testing::PrintToString(character);
            EXPECT_EQ(census.ask(field.node, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                              { Atspi::textInterface, QStringLiteral("CaretOffset") })
                          .arguments()
                          .value(0)
                          .value<QDBusVariant>()
                          .variant()
                          .toInt(),
                word.size());
        }
        before = character;
    }
    const QRect range = extentsOf(census.ask(field.node, Atspi::textInterface, QStringLiteral("GetRangeExtents"),
        { 0, int(word.size()), screenCoordinates }));
    EXPECT_TRUE(fieldFrame.contains(range) && range.width() > device(10)) << ::testing::PrintToString(range);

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

    // Its empty state fits the height it has: the hint naming the talk keys
    // is read, and every text lies inside home, clear of its bottom edge.
    ControlCensus census(*bus, velkin->pid());
    QList<WindowCensus> windows = census.windows(QStringLiteral("Velkin notch"));
    windows.removeIf([&](const WindowCensus& window) { return window.frame != home; });
    ASSERT_EQ(windows.size(), 1) << censusRules::listing(census.windows(QStringLiteral("Velkin notch")));
    const QList<CensusControl>& texts = windows[0].texts;
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const CensusControl& text) { return text.name.startsWith(u"Hold Control + Alt"); }))
        << censusRules::listing(windows);
    for (const CensusControl& text : texts) {
        EXPECT_TRUE(home.adjusted(0, 0, 0, -2 * 8).contains(text.frame))
            << text.name.toStdString() << " at " << ::testing::PrintToString(text.frame) << " in home " << ::testing::PrintToString(home);
    }

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Where the companion is drawn around the pointer: the box of the screen's
// pixels in its blue within 200 pixels of the pointer.
QRect companionDrawn(const XScreenReader& screen, QPoint pointer, const QRect& desktop)
{
    const QRect area = QRect(pointer - QPoint(200, 200), QSize(400, 400)) & desktop;
    const QByteArray pixels = screen.pixels(area);
    QRect drawn;
    for (int y = 0; y < area.height(); ++y) {
        for (int x = 0; x < area.width(); ++x) {
            const auto* bgr = reinterpret_cast<const uchar*>(pixels.constData()) + (y * area.width() + x) * 4;
            if (bgr[0] > 160 && bgr[0] > bgr[2] + 80)
                drawn |= QRect(area.topLeft() + QPoint(x, y), QSize(1, 1));
        }
    }
    return drawn;
}

// The companion beside the pointer is drawn whole wherever the pointer is:
// near the seam between the monitors, at their outer right and bottom edges
// and in their corners, as in the large monitor's middle.
TEST_F(VelkinTwoMonitorsTest, TheCompanionIsDrawnWholeAtTheSeamAndTheEdges)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    const QRect desktop(QPoint(0, 0), screenSize);
    const XScreenReader screen(*display);
    // The box once the companion has come to rest beside the pointer: the
    // same in three looks, 0.2 s apart (its spring settles in about 0.5 s).
    const auto restingBox = [&](QPoint pointer) {
        pointAt(pointer);
        QList<QRect> looks;
        runUntil([&] {
            QTest::qWait(TestTime::milliseconds(200ms));
            looks.append(companionDrawn(screen, pointer, desktop));
            return looks.size() >= 3 && !looks.last().isEmpty() && looks.mid(looks.size() - 3).count(looks.last()) == 3;
        }, 10s);
        return looks.value(looks.size() - 1);
    };
    // Whole where nothing else is drawn: the welcome window, whose play
    // button is as blue, may still stand in the large monitor's middle.
    const QRect whole = restingBox(QPoint(600, 1600));
    ASSERT_FALSE(whole.isEmpty()) << "no companion beside the pointer in the large monitor's lower left";
    ASSERT_TRUE(large.contains(whole)) << ::testing::PrintToString(whole);

    const QPoint seam = small.topLeft();
    const struct {
        QPoint pointer;
        QRect monitor;
    } cases[] = {
        { { seam.x() - 80, 1000 }, large },
        { { seam.x() - 40, 1000 }, large },
        { { seam.x() - 5, 1000 }, large },
        { { seam.x() + 5, 500 }, small },
        { { small.right() - 5, 500 }, small },
        { { 1000, large.bottom() - 5 }, large },
        { { small.right() - 2, small.bottom() - 2 }, small },
        { { seam.x() - 2, large.bottom() - 2 }, large },
    };
    for (const auto& test : cases) {
        const QRect drawn = restingBox(test.pointer);
        // Clear of the monitor's edges, and as large as whole but for a
        // pixel of antialiasing at another place within a pixel.
        const QSize lost = whole.size() - drawn.size();
        EXPECT_TRUE(test.monitor.adjusted(1, 1, -1, -1).contains(drawn) && std::abs(lost.width()) <= 2
            && std::abs(lost.height()) <= 2)
            << "with the pointer at " << ::testing::PrintToString(test.pointer) << " the companion is drawn as "
            << ::testing::PrintToString(drawn) << ", whole it is " << ::testing::PrintToString(whole.size());
    }

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Two monitors of different scales, as a desktop sets them for Qt's
// programs (a factor a monitor): a 1920 x 1080 one at scale 1 and a
// 3840 x 2160 one at scale 2 to its right, both 1920 x 1080 points; on the
// bare server or under a window manager, which moves a window's frame and
// reads the window's size limits.
class VelkinMixedScalesTest : public VelkinNotchTest, public testing::WithParamInterface<std::optional<WindowManagerKind>> {
protected:
    VelkinMixedScalesTest() { screenSize = QSize(1920 + 3840, 2160); }

    void SetUp() override
    {
        VelkinNotchTest::SetUp();
        if (IsSkipped())
            return;
        try {
            display->setMonitor(QStringLiteral("plain"), plain, true);
            display->setMonitor(QStringLiteral("dense"), dense, false);
            if (GetParam())
                manager = std::make_unique<WindowManager>(*display, *GetParam());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        environment.insert(QStringLiteral("QT_SCREEN_SCALE_FACTORS"), QStringLiteral("plain=1;dense=2"));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    }

    const QRect plain { 0, 0, 1920, 1080 };
    const QRect dense { 1920, 0, 3840, 2160 };
    std::unique_ptr<WindowManager> manager;
};

// The settings, moved to the monitor of the other scale and back, keep
// their size in points: twice their pixels on the dense monitor, as many
// again on the plain one.
TEST_P(VelkinMixedScalesTest, TheSettingsFollowTheScaleOfTheMonitorTheyAreMovedTo)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_TRUE(runUntil([&] { return XWindows::shownFrames(*display, QStringLiteral("Velkin notch")).size() == 2; }));
    pointAt(plain.center());
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    ScreenReader reader(*bus, velkin->pid());
    ASSERT_TRUE(runUntil([&] { return reader.press(QStringLiteral("Settings"), plain); }, 20s))
        << texts(reader.texts(plain));
    QString settings;
    ASSERT_TRUE(runUntil([&] { return !(settings = XWindows::shown(*display, QStringLiteral("Settings")).value(0)).isEmpty(); }, 15s));
    QRect frame;
    ASSERT_TRUE(runUntil([&] { return (frame = XWindows::frame(*display, settings)).size() == QSize(1100, 720); }, 10s))
        << ::testing::PrintToString(frame);

    const struct {
        QPoint to;
        QRect monitor;
        QSize size;
    } moves[] = {
        { dense.topLeft() + QPoint(400, 300), dense, QSize(2200, 1440) },
        { plain.topLeft() + QPoint(200, 100), plain, QSize(1100, 720) },
        { dense.topLeft() + QPoint(1200, 600), dense, QSize(2200, 1440) },
    };
    for (const auto& move : moves) {
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("windowmove"), settings, QString::number(move.to.x()), QString::number(move.to.y()) });
        EXPECT_TRUE(runUntil([&] {
            frame = XWindows::frame(*display, settings);
            return move.monitor.contains(frame) && frame.size() == move.size;
        }, 10s)) << "moved to " << ::testing::PrintToString(move.to) << " the settings are " << ::testing::PrintToString(frame)
                 << ", not " << ::testing::PrintToString(move.size);
    }

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, VelkinScaleTest, testing::Values(2.0, 1.5), scaleTestName);
INSTANTIATE_TEST_SUITE_P(Scales, VelkinMagnifierTest, testing::Values(1.0, 2.0), scaleTestName);
INSTANTIATE_TEST_SUITE_P(Scales, VelkinScaleWithoutCompositorTest, testing::Values(2.0, 1.5), scaleTestName);
INSTANTIATE_TEST_SUITE_P(Managers, VelkinMixedScalesTest,
    testing::Values(std::nullopt, WindowManagerKind::Openbox),
    [](const testing::TestParamInfo<std::optional<WindowManagerKind>>& info) { return info.param ? "Openbox" : "Bare"; });

} // namespace
} // namespace velkin
