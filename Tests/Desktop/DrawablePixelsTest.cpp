#include "Desktop/DrawablePixels.h"

#include "Desktop/X11Connection.h"
#include "Desktop/XcbReply.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/X11TestProgram.h"
#include "TestSupport/XScreenReader.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>

#include <memory>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// A window of another program on the server, red with a blue block in it,
// and one never shown.
class PaintedScreen {
public:
    static constexpr QRect shownArea { 100, 50, 300, 200 };
    static constexpr QRect block { 40, 30, 120, 70 };

    explicit PaintedScreen(const XServer& server)
        : m_x(X11Connection::open(server.display().toUtf8()))
    {
        if (!m_x)
            throw TestEnvironmentError("the X server does not answer");
        xcb_connection_t* x = m_x->get();
        m_shown = window(shownArea, 0xFF0000);
        m_hidden = window(QRect(0, 0, 50, 50), 0x00FF00);
        xcb_map_window(x, m_shown);
        const xcb_gcontext_t blue = xcb_generate_id(x);
        const quint32 colour = 0x0000FF;
        xcb_create_gc(x, blue, m_shown, XCB_GC_FOREGROUND, &colour);
        xcb_flush(x);
        // Drawn once the window shows, as a program draws on its exposure.
        XScreenReader screen(server);
        if (!waitUntil([&] { return screen.pixel(shownArea.topLeft()) == 0xFF0000; }, 5s))
            throw TestEnvironmentError("the window did not show");
        const xcb_rectangle_t rectangle { qint16(block.x()), qint16(block.y()), quint16(block.width()), quint16(block.height()) };
        xcb_poly_fill_rectangle(x, m_shown, blue, 1, &rectangle);
        xcb_free_gc(x, blue);
        std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    }

    std::shared_ptr<X11Connection> connection() const { return m_x; }
    xcb_window_t shown() const { return m_shown; }
    xcb_window_t hidden() const { return m_hidden; }

private:
    xcb_window_t window(QRect area, quint32 background) const
    {
        const xcb_window_t window = xcb_generate_id(m_x->get());
        const quint32 values[] = { background, 1 };
        xcb_create_window(m_x->get(), XCB_COPY_FROM_PARENT, window, m_x->root(), qint16(area.x()), qint16(area.y()),
            quint16(area.width()), quint16(area.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
            XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        return window;
    }

    std::shared_ptr<X11Connection> m_x;
    xcb_window_t m_shown = XCB_NONE;
    xcb_window_t m_hidden = XCB_NONE;
};

// What a reader gives for the painted screen: the screen around and over the
// window, the window itself, and nothing for the window never shown.
void expectThePaintedScreen(DrawablePixels& pixels, const PaintedScreen& painted, const XServer& server)
{
    const QRect around = PaintedScreen::shownArea.adjusted(-10, -10, 10, 10);
    const std::optional<QImage> screen = pixels.read(painted.connection()->root(), around);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->format(), QImage::Format_RGB32);
    const QByteArray expected = XScreenReader(server).pixels(around);
    EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(screen->constBits()), qsizetype(screen->sizeInBytes())) == expected)
        << "the pixels differ from the screen's as read over a connection of its own";

    const std::optional<QImage> window = pixels.read(painted.shown(), QRect(QPoint(), PaintedScreen::shownArea.size()));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(window->pixel(PaintedScreen::block.center()) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(window->pixel(PaintedScreen::block.bottomRight() + QPoint(1, 1)) & 0xFFFFFF, 0xFF0000u);

    EXPECT_FALSE(pixels.read(painted.hidden(), QRect(0, 0, 50, 50))) << "a window that is not shown";
    EXPECT_FALSE(pixels.read(painted.shown(), QRect(QPoint(250, 0), PaintedScreen::shownArea.size())))
        << "an area reaching out of the window";
}

TEST(DrawablePixelsTest, ThroughSharedMemoryAndOverTheConnectionTheScreenAndAWindowReadTheSame)
{
    if (!X11TestProgram::server())
        GTEST_SKIP() << X11TestProgram::skipReason();
    const PaintedScreen painted(*X11TestProgram::server());
    DrawablePixels shared(painted.connection());
    ASSERT_EQ(shared.way(), DrawablePixels::Way::SharedMemory) << "Xvfb offers MIT-SHM";
    DrawablePixels overConnection(painted.connection(), DrawablePixels::Way::Connection);
    for (DrawablePixels* pixels : { &shared, &overConnection }) {
        SCOPED_TRACE(pixels == &shared ? "shared memory" : "over the connection");
        expectThePaintedScreen(*pixels, painted, *X11TestProgram::server());
    }
    EXPECT_EQ(shared.way(), DrawablePixels::Way::SharedMemory) << "a refused read is no refused segment";
}

TEST(DrawablePixelsTest, AServerWithoutSharedMemoryGivesTheSamePixelsOverTheConnection)
{
    std::unique_ptr<XServer> server;
    std::unique_ptr<PaintedScreen> painted;
    try {
        server = std::make_unique<XServer>(QSize(640, 480), QStringList { QStringLiteral("-extension"), QStringLiteral("MIT-SHM") });
        painted = std::make_unique<PaintedScreen>(*server);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    DrawablePixels pixels(painted->connection());
    EXPECT_EQ(pixels.way(), DrawablePixels::Way::Connection);
    expectThePaintedScreen(pixels, *painted, *server);
    EXPECT_FALSE(xcb_connection_has_error(painted->connection()->get())) << "nothing was asked of a missing extension";
}

// The shared memory segments that this process made and the system still
// holds (/proc/sysvipc/shm: key, id, mode, size, creator's process, ...).
QSet<int> segmentsMadeHere()
{
    QFile table(QStringLiteral("/proc/sysvipc/shm"));
    if (!table.open(QIODevice::ReadOnly))
        throw TestEnvironmentError("/proc/sysvipc/shm cannot be read");
    QSet<int> made;
    const QByteArray self = QByteArray::number(QCoreApplication::applicationPid());
    for (const QByteArray& line : table.readAll().split('\n').mid(1)) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() > 4 && fields[4] == self)
            made.insert(fields[1].toInt());
    }
    return made;
}

// A server that cannot attach the segment (one outside the client's shared
// memory, as around a container) is read over the connection, and neither
// the refused segment nor the one a server attached outlives its reader.
TEST(DrawablePixelsTest, ASegmentTheServerCannotAttachIsNotReadAndNoSegmentOutlivesItsReader)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<XServer>()> start;
        DrawablePixels::Way way;
    };
    const Case cases[] = {
        { "the server attaches the segment", [] { return std::make_unique<XServer>(QSize(640, 480)); },
            DrawablePixels::Way::SharedMemory },
        { "the server cannot attach it", [] { return XServer::inSharedMemoryOfItsOwn(QSize(640, 480)); },
            DrawablePixels::Way::Connection },
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::unique_ptr<XServer> server;
        std::unique_ptr<PaintedScreen> painted;
        try {
            server = test.start();
            painted = std::make_unique<PaintedScreen>(*server);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        const QSet<int> before = segmentsMadeHere();
        {
            DrawablePixels pixels(painted->connection());
            expectThePaintedScreen(pixels, *painted, *server);
            EXPECT_EQ(pixels.way(), test.way);
        }
        EXPECT_TRUE(waitUntil([&] { return segmentsMadeHere() == before; }, 5s))
            << "left behind: " << (segmentsMadeHere() - before).size() << " segment(s)";
        EXPECT_FALSE(xcb_connection_has_error(painted->connection()->get()));
    }
}

// A screen that grows past the segment made for it is read whole through a
// larger one (on Xorg's dummy driver: Xvfb's screen never changes size).
TEST(DrawablePixelsTest, AScreenThatGrowsIsReadWholeThroughALargerSegment)
{
    std::unique_ptr<XServer> server;
    std::unique_ptr<PaintedScreen> painted;
    try {
        server = XServer::withDummyDriver({ QSize(1280, 720), QSize(1920, 1080) });
        painted = std::make_unique<PaintedScreen>(*server);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    DrawablePixels pixels(painted->connection());
    const XScreenReader screen(*server);
    for (const QSize size : { QSize(1280, 720), QSize(1920, 1080) }) {
        SCOPED_TRACE(size.width());
        server->run(QStringLiteral("xrandr"), { QStringLiteral("-s"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()) });
        const QRect whole(QPoint(), size);
        const std::optional<QImage> read = pixels.read(painted->connection()->root(), whole);
        ASSERT_TRUE(read);
        EXPECT_TRUE(QByteArray(reinterpret_cast<const char*>(read->constBits()), qsizetype(read->sizeInBytes()))
            == screen.pixels(whole));
        EXPECT_EQ(pixels.way(), DrawablePixels::Way::SharedMemory);
    }
}

} // namespace
} // namespace velkin
