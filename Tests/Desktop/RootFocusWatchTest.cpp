#include "Desktop/RootFocusWatch.h"

#include "Desktop/RootEventMask.h"
#include "Desktop/XcbEvent.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/X11TestProgram.h"
#include "TestSupport/XWindows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// Tells when a root window property of one name has changed: the X server
// sends a client its events in the order it makes them, so once the change
// of a mark set after some request is heard, every event that request made
// has been heard before it.
class RootPropertyMark final : public QAbstractNativeEventFilter {
public:
    RootPropertyMark(XServer& server, std::shared_ptr<X11Connection> connection)
        : m_server(server)
        , m_connection(std::move(connection))
        , m_mask(m_connection, XCB_EVENT_MASK_PROPERTY_CHANGE)
        , m_atom(m_connection->atom(name))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~RootPropertyMark() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    // Sets the mark and waits until it is heard.
    bool setAndHear()
    {
        const int before = m_heard;
        m_server.run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("-f"),
            QString::fromLatin1(name), QStringLiteral("8s"), QStringLiteral("-set"), QString::fromLatin1(name),
            QString::number(before) });
        return runUntil([&] { return m_heard > before; }, 5s);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = xcbEventOf<xcb_property_notify_event_t>(eventType, message, XCB_PROPERTY_NOTIFY);
        if (event && event->window == m_connection->root() && event->atom == m_atom)
            ++m_heard;
        return false;
    }

private:
    static constexpr char name[] = "VELKIN_TEST_MARK";
    XServer& m_server;
    std::shared_ptr<X11Connection> m_connection;
    RootEventMask m_mask;
    xcb_atom_t m_atom;
    int m_heard = 0;
};

// A window of another program, which this process hears of only through the
// root window.
std::unique_ptr<TestProcess> otherProgramsWindow(XServer& server, const QString& title)
{
    return std::make_unique<TestProcess>(QStringLiteral("zenity"),
        QStringList { QStringLiteral("--question"), QStringLiteral("--title=") + title, QStringLiteral("--text=Proceed?") },
        server.environment());
}

// The focus given to the window under the pointer (PointerRoot, window 1)
// is told, and so is the focus taken from it again by another program's
// window: no window of ours takes or loses the focus.
TEST(RootFocusWatchTest, TellsTheFocusPassingToAndFromThePointersWindow)
{
    if (!X11TestProgram::server())
        GTEST_SKIP() << X11TestProgram::skipReason();
    XServer& server = *X11TestProgram::server();
    const auto first = otherProgramsWindow(server, QStringLiteral("First question"));
    const auto second = otherProgramsWindow(server, QStringLiteral("Second question"));
    QString firstWindow;
    QString secondWindow;
    ASSERT_TRUE(waitUntil([&] {
        const QStringList firsts = XWindows::shown(server, QStringLiteral("First question"));
        const QStringList seconds = XWindows::shown(server, QStringLiteral("Second question"));
        firstWindow = firsts.value(0);
        secondWindow = seconds.value(0);
        return !firstWindow.isEmpty() && !secondWindow.isEmpty();
    }, 10s)) << "zenity showed no windows";
    const auto focus = [&server](const QString& window) {
        server.run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("--sync"), window });
    };
    focus(firstWindow);

    RootFocusWatch watch;
    RootPropertyMark mark(server, X11Connection::ofApplication());
    QSignalSpy changes(&watch, &RootFocusWatch::changed);
    server.run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), QStringLiteral("1") });
    // The root window hears of each such change more than once: count them
    // all before the next.
    ASSERT_TRUE(mark.setAndHear()) << "the mark set on the root window went unheard";
    const qsizetype given = changes.count();
    EXPECT_GT(given, 0) << "the focus given to the pointer's window went unheard";

    focus(secondWindow);
    ASSERT_TRUE(mark.setAndHear()) << "the mark set on the root window went unheard";
    EXPECT_GT(changes.count(), given) << "the focus taken from the pointer's window went unheard";
}

} // namespace
} // namespace velkin
