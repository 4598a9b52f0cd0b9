#include "Desktop/OwnWindowsHidden.h"

#include "Desktop/CompositorShape.h"
#include "Desktop/CompositorWatch.h"
#include "Desktop/KeyboardOfferTaker.h"
#include "Desktop/X11Connection.h"
#include "Desktop/XcbReply.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/WindowManager.h"
#include "TestSupport/X11TestProgram.h"
#include "TestSupport/XScreenReader.h"

#include <QPainter>
#include <QRasterWindow>
#include <QSurfaceFormat>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The desktops a screenshot hides our windows on.
struct HidingDesktop {
    std::string name;
    std::optional<WindowManagerKind> manager;
    // xcompmgr composites the screen beside the window manager.
    bool composited = false;
};

void PrintTo(const HidingDesktop& desktop, std::ostream* out)
{
    *out << desktop.name;
}

// A window of the application filled with one colour.
class Painted final : public QRasterWindow {
public:
    Painted(QColor colour, Qt::WindowFlags flags, QRect geometry)
        : m_colour(colour)
    {
        setFlags(flags);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(QPoint(), size()), m_colour); }

private:
    QColor m_colour;
};

quint32 inputFocus()
{
    const auto x = X11Connection::ofApplication();
    const auto focus = ownReply(xcb_get_input_focus_reply(x->get(), xcb_get_input_focus(x->get()), nullptr));
    return focus ? focus->focus : XCB_NONE;
}

class OwnWindowsHiddenTest : public testing::TestWithParam<HidingDesktop> {
protected:
    void SetUp() override
    {
        if (!X11TestProgram::server())
            GTEST_SKIP() << X11TestProgram::skipReason();
        try {
            if (GetParam().manager)
                manager = std::make_unique<WindowManager>(server(), *GetParam().manager);
            if (GetParam().composited)
                compositor = std::make_unique<CompositingManager>(server());
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    XServer& server() const { return *X11TestProgram::server(); }

    void pointAt(QPoint point) const
    {
        server().run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()) });
    }

    std::unique_ptr<WindowManager> manager;
    std::unique_ptr<CompositingManager> compositor;
};

// Home with the keyboard and the pointer on it, the settings in the window
// manager's frame, the overlay that bypasses it and a window cut to its left
// half: while a screenshot hides them the screen shows none of them, also
// while the window manager is too busy to answer (but for one whose own
// compositor draws the screen), and home keeps the keyboard (a window
// manager whose keyboard follows the pointer gives it back once home shows
// under the pointer again). Shown again, each has its shape back.
TEST_P(OwnWindowsHiddenTest, AScreenshotSeesNoneOfOurWindowsWhichKeepTheKeyboardAndTheirShapes)
{
    const KeyboardOfferTaker taker;
    Painted home(Qt::green, Qt::FramelessWindowHint | Qt::Tool, QRect(60, 60, 240, 160));
    Painted settings(Qt::red, Qt::Window, QRect(420, 80, 240, 160));
    Painted overlay(Qt::blue,
        Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput,
        QRect(60, 330, 240, 160));
    Painted cut(Qt::yellow, Qt::FramelessWindowHint | Qt::Tool, QRect(420, 330, 240, 160));
    cut.setMask(QRegion(0, 0, 120, 160));
    for (QWindow* window : { static_cast<QWindow*>(&settings), static_cast<QWindow*>(&overlay), static_cast<QWindow*>(&cut),
             static_cast<QWindow*>(&home) })
        window->show();
    home.requestActivate();
    pointAt(QPoint(180, 140));

    const XScreenReader screen(server());
    // Where each shows its colour; the settings' title bar, where a window
    // manager frames them, just above them.
    const QList<std::pair<QPoint, quint32>> colours {
        { { 180, 140 }, 0x00FF00 },
        { { 540, 160 }, 0xFF0000 },
        { { 180, 410 }, 0x0000FF },
        { { 480, 410 }, 0xFFFF00 },
    };
    const QPoint titleBar(540, 80 - 8);
    const auto allShow = [&] {
        return std::all_of(colours.begin(), colours.end(), [&](const auto& at) { return screen.pixel(at.first) == at.second; });
    };
    const auto noneShows = [&](quint32 titleBarShown) {
        return std::none_of(colours.begin(), colours.end(), [&](const auto& at) { return screen.pixel(at.first) == at.second; })
            && (!manager || screen.pixel(titleBar) != titleBarShown);
    };
    const auto homeHasKeyboard = [&] { return home.isActive() && inputFocus() == quint32(home.winId()); };
    ASSERT_TRUE(waitUntil(allShow, 10s));
    ASSERT_TRUE(waitUntil(homeHasKeyboard, 10s)) << inputFocus();
    const quint32 titleBarShown = screen.pixel(titleBar);
    const QPoint outsideTheCut(600, 410);
    const quint32 besideTheCut = screen.pixel(outsideTheCut);
    EXPECT_NE(besideTheCut, 0xFFFF00u);

    const bool pointerFollowing = GetParam().manager == WindowManagerKind::Twm;
    for (const bool busy : { false, true }) {
        if (busy && !manager)
            continue;
        SCOPED_TRACE(busy ? "window manager busy" : "window manager answering");
        {
            const auto stalled = busy ? manager->stall() : nullptr;
            const OwnWindowsHidden hidden;
            EXPECT_TRUE(hidden.hidesAny());
            EXPECT_TRUE(OwnWindowsHidden::areHidden());
            if (!busy || !manager->composites()) {
                EXPECT_TRUE(waitUntil([&] { return noneShows(titleBarShown); }, 5s));
            }
            EXPECT_TRUE(home.isVisible() && settings.isVisible() && overlay.isVisible() && cut.isVisible());
            if (!pointerFollowing) {
                EXPECT_TRUE(homeHasKeyboard()) << inputFocus();
            }
        }
        EXPECT_FALSE(OwnWindowsHidden::areHidden());
        EXPECT_TRUE(waitUntil(allShow, 10s));
        EXPECT_TRUE(waitUntil([&] { return screen.pixel(titleBar) == titleBarShown; }, 10s));
        EXPECT_EQ(screen.pixel(outsideTheCut), besideTheCut) << "the cut window lost its own shape";
        EXPECT_TRUE(waitUntil(homeHasKeyboard, 10s)) << inputFocus();
    }
}

// Where no compositing manager runs, windows are cut to what they draw.
class OwnWindowsHiddenUncompositedTest : public OwnWindowsHiddenTest { };

// A window cut to what it draws that draws more while it is hidden stays out
// of the screen until it is shown again, then shows what it draws by then:
// its own new shape, set while hidden, would have shown it (and Openbox
// copies it to the frame).
TEST_P(OwnWindowsHiddenUncompositedTest, AWindowThatDrawsMoreWhileHiddenShowsItOnlyOnceShown)
{
    const CompositorWatch compositor;
    Painted drawing(Qt::green, Qt::FramelessWindowHint | Qt::Tool, QRect(60, 60, 240, 160));
    QRegion drawn(0, 0, 120, 160);
    CompositorShape shape(drawing, compositor, [&] { return drawn; }, CompositorShape::Input::Untouched);
    drawing.show();
    const XScreenReader screen(server());
    const QPoint left(120, 140);
    const QPoint right(240, 140);
    ASSERT_TRUE(waitUntil([&] { return screen.pixel(left) == 0x00FF00u; }, 10s));
    ASSERT_NE(screen.pixel(right), 0x00FF00u);
    {
        const OwnWindowsHidden hidden;
        ASSERT_TRUE(waitUntil([&] { return screen.pixel(left) != 0x00FF00u; }, 5s));
        drawn = QRegion(0, 0, 240, 160);
        shape.reshape();
        QTest::qWait(300);
        EXPECT_NE(screen.pixel(left), 0x00FF00u) << "shown while hidden";
        EXPECT_NE(screen.pixel(right), 0x00FF00u) << "shown while hidden";
    }
    EXPECT_TRUE(waitUntil([&] { return screen.pixel(left) == 0x00FF00u && screen.pixel(right) == 0x00FF00u; }, 10s));
}

// A compositing manager that starts after a window was cut to what it draws
// makes it whole again: the manager draws its transparent part, which the
// cut would still hide.
TEST_P(OwnWindowsHiddenUncompositedTest, AWindowCutToWhatItDrawsIsWholeOnceACompositorStarts)
{
    const CompositorWatch watch;
    Painted drawing(Qt::green, Qt::FramelessWindowHint | Qt::Tool, QRect(60, 60, 240, 160));
    CompositorShape shape(drawing, watch, [] { return QRegion(0, 0, 120, 160); }, CompositorShape::Input::Untouched);
    drawing.show();
    const XScreenReader screen(server());
    const QPoint left(120, 140);
    const QPoint right(240, 140);
    ASSERT_TRUE(waitUntil([&] { return screen.pixel(left) == 0x00FF00u; }, 10s));
    ASSERT_NE(screen.pixel(right), 0x00FF00u) << "the window is not cut";
    try {
        compositor = std::make_unique<CompositingManager>(server());
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    EXPECT_TRUE(waitUntil([&] { return screen.pixel(right) == 0x00FF00u; }, 10s)) << "the window stayed cut";
    EXPECT_FALSE(shape.isShaped());
}

// Two screenshots at once share the hiding: the first one done leaves the
// windows cut for the second, which would otherwise picture them.
TEST(OwnWindowsHiddenSharedTest, TheWindowsStayCutUntilTheLastHolderGoes)
{
    if (!X11TestProgram::server())
        GTEST_SKIP() << X11TestProgram::skipReason();
    Painted home(Qt::green, Qt::FramelessWindowHint | Qt::Tool, QRect(60, 60, 240, 160));
    home.show();
    const XScreenReader screen(*X11TestProgram::server());
    const auto shows = [&] { return screen.pixel(QPoint(180, 140)) == 0x00FF00u; };
    ASSERT_TRUE(waitUntil(shows, 10s));

    auto first = std::make_unique<OwnWindowsHidden>();
    {
        const OwnWindowsHidden second;
        ASSERT_TRUE(waitUntil([&] { return !shows(); }, 5s));
        first.reset();
        EXPECT_FALSE(happensWithin(shows, 500ms)) << "shown while the second screenshot holds the hiding";
        EXPECT_TRUE(second.hidesAny());
    }
    EXPECT_TRUE(waitUntil(shows, 5s));
}

// A translucent window that covers much of the screen but draws only a
// square, as the companion's does under a compositing manager: on the
// screen, and in the window at its top left, whose pixels are the first of
// what is read of the window.
class Square final : public QRasterWindow {
public:
    static constexpr QRect window { 100, 100, 800, 600 };
    static constexpr QRect square { 0, 0, 50, 40 };
    static constexpr QRect onScreen = square.translated(window.topLeft());

    Square()
    {
        QSurfaceFormat format;
        format.setAlphaBufferSize(8);
        setFormat(format);
        setFlags(Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint | Qt::WindowTransparentForInput);
        setGeometry(window);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(QRect(QPoint(), size()), Qt::transparent);
        painter.fillRect(square, Qt::green);
    }
};

// Where a translucent window draws is known from its own pixels alone, and
// those are kept as it drew them: the screenshot looks for them there until
// the compositing manager has drawn the screen without them.
TEST(OwnWindowsHiddenTranslucentTest, AWindowIsKnownByWhereItDrawsAndItsOwnPixelsThere)
{
    if (!X11TestProgram::server())
        GTEST_SKIP() << X11TestProgram::skipReason();
    std::unique_ptr<CompositingManager> compositor;
    try {
        compositor = std::make_unique<CompositingManager>(*X11TestProgram::server());
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    Square drawing;
    drawing.show();
    const XScreenReader screen(*X11TestProgram::server());
    ASSERT_TRUE(waitUntil([&] { return screen.pixel(Square::onScreen.center()) == 0x00FF00u; }, 10s));

    const OwnWindowsHidden hidden;
    const auto seen = std::find_if(hidden.windows().begin(), hidden.windows().end(),
        [](const HiddenWindow& window) { return window.area.intersects(Square::window); });
    ASSERT_NE(seen, hidden.windows().end());
    EXPECT_EQ(seen->area, Square::onScreen);
    ASSERT_EQ(seen->own.size(), Square::square.size());
    ASSERT_EQ(seen->shown.size(), Square::square.size());
    for (int y = 0; y < seen->own.height(); ++y) {
        for (int x = 0; x < seen->own.width(); ++x) {
            ASSERT_EQ(seen->own.pixel(x, y), 0xFF00FF00u) << "its own pixel at " << x << ", " << y;
            ASSERT_EQ(seen->shown.pixel(x, y) & 0xFFFFFFu, 0x00FF00u) << "the screen's pixel at " << x << ", " << y;
        }
    }
    // The colours around it are the desktop's, none of its own.
    EXPECT_FALSE(seen->around.isEmpty());
    EXPECT_FALSE(seen->around.contains(0x00FF00u));
}

INSTANTIATE_TEST_SUITE_P(Desktops, OwnWindowsHiddenTest,
    testing::Values(HidingDesktop { "Bare" }, HidingDesktop { "Openbox", WindowManagerKind::Openbox },
        HidingDesktop { "OpenboxAndXcompmgr", WindowManagerKind::Openbox, true },
        HidingDesktop { "Xfwm4Composited", WindowManagerKind::Xfwm4Composited },
        HidingDesktop { "Twm", WindowManagerKind::Twm }),
    [](const testing::TestParamInfo<HidingDesktop>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Desktops, OwnWindowsHiddenUncompositedTest,
    testing::Values(HidingDesktop { "Bare" }, HidingDesktop { "Openbox", WindowManagerKind::Openbox },
        HidingDesktop { "Twm", WindowManagerKind::Twm }),
    [](const testing::TestParamInfo<HidingDesktop>& info) { return info.param.name; });

} // namespace
} // namespace velkin
