#include "VelkinProgramTest.h"

#include "TestSupport/MutterRemoteDesktop.h"

#include <QLibraryInfo>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program in a Wayland session as a GNOME desktop starts one: mutter
// with Xwayland, WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland set, Qt's
// Wayland plugin installed, and no platform named by the user.
class VelkinWaylandTest : public VelkinWaylandDesktopTest {
protected:
    void SetUp() override
    {
        VelkinWaylandDesktopTest::SetUp();
        // No platform named by the user.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }

    // Runs xdotool on Xwayland; its output, or nothing when it fails (as
    // it does when a search finds nothing).
    QByteArray xdotool(const QStringList& arguments) const
    {
        try {
            return desktop().run(QStringLiteral("xdotool"), arguments);
        } catch (const TestEnvironmentError&) {
            return {};
        }
    }

    // Moves the session's pointer to `point` and waits until the
    // compositor has it there, which Xwayland shows: over an X window its
    // pointer stands at the point, over a native one it is on none of its
    // windows but the root. False when it never arrives.
    bool pointAt(const MutterRemoteDesktop& user, QPoint point, bool overAnXWindow) const
    {
        static const QRegularExpression rootLine(QStringLiteral("Window id: (\\d+)"));
        const QString root = rootLine.match(QString::fromLatin1(desktop().run(QStringLiteral("xwininfo"),
                                                { QStringLiteral("-root"), QStringLiteral("-int") })))
                                 .captured(1);
        user.move(point);
        return waitUntil([&] {
            QMap<QString, QString> pointer;
            for (const QString& line : QString::fromLatin1(xdotool({ QStringLiteral("getmouselocation"), QStringLiteral("--shell") }))
                     .split(u'\n', Qt::SkipEmptyParts))
                pointer.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
            if (!overAnXWindow)
                return pointer.value(QStringLiteral("WINDOW")) == root;
            return pointer.value(QStringLiteral("WINDOW")) != root && pointer.value(QStringLiteral("X")) == QString::number(point.x())
                && pointer.value(QStringLiteral("Y")) == QString::number(point.y());
        }, 10s);
    }

    // The X windows of `velkin` on Xwayland.
    QStringList xWindowsOf(const Velkin& velkin) const
    {
        return QString::fromLatin1(xdotool({ QStringLiteral("search"), QStringLiteral("--pid"), QString::number(velkin.pid()) }))
            .split(u'\n', Qt::SkipEmptyParts);
    }
};

// Qt's Wayland plugin is there to be chosen, and the program still asks
// for X11: its windows are Xwayland's, where stacking, shapes and the keys
// work as on an X11 desktop, while the programs it starts keep the
// session's own choice. The log names the session, what works in it, and
// which way the screen is captured.
TEST_F(VelkinWaylandTest, VelkinIsAnX11ProgramOfXwaylandThoughQtCouldMakeItAWaylandOne)
{
    const QString waylandPlugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
    ASSERT_TRUE(QFile::exists(waylandPlugin)) << "qt6-wayland is not installed: " << waylandPlugin.toStdString();
    auto velkin = launch();
    EXPECT_TRUE(velkin->waitForLine(QRegularExpression(
        QStringLiteral("^Wayland session \\(desktop GNOME\\), Velkin through Xwayland: .*; the screen cannot be seen .*"))));
    EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Screen capture: none; this Wayland session's screen cannot be read "
                                                   "through Xwayland, and turns go without a picture of it")));
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Sign-in card shown")));
    EXPECT_TRUE(waitUntil([&] { return !xWindowsOf(*velkin).isEmpty(); }, 10s))
        << "no X window of the program on Xwayland\n" << velkin->log().join(u'\n').toStdString();

    // The browser it opens for the sign-in chooses its own platform.
    writeFile(QStringLiteral("bin/xdg-open"),
        "#!/bin/sh\nprintf '%s\\n' \"${QT_QPA_PLATFORM-none}\" > \"" + scratch.filePath(QStringLiteral("platform")).toUtf8()
            + "\"\nprintf '%s\\n' \"$1\" >> \"" + scratch.filePath(QStringLiteral("opened")).toUtf8() + "\"\n");
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    EXPECT_EQ(readFile(QStringLiteral("platform")), "none\n");
}

// A Wayland session without Xwayland: the program ends at once and says
// that XWayland is needed, rather than Qt's "could not connect to display".
TEST_F(VelkinWaylandTest, WithoutAnXDisplayVelkinSaysThatXwaylandIsNeeded)
{
    environment.remove(QStringLiteral("DISPLAY"));
    auto velkin = launch();
    EXPECT_EQ(velkin->waitForExit(), 1);
    EXPECT_TRUE(velkin->rawLog().contains("this Wayland session offers no X display (DISPLAY is not set): XWayland is needed"))
        << velkin->rawLog().toStdString();
}

// No desktop portal gives the screen, and Xwayland's root reads black: a
// typed turn goes to the model without a picture and with the word that the
// screen cannot be seen here, and the user is told so once, with what to do.
TEST_F(VelkinWaylandTest, WithoutAPortalATypedTurnSendsNoBlackPictureAndSaysTheScreenCannotBeSeen)
{
    server->answer("POST", QStringLiteral("/v1/chat"), { .silent = true });
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Sign-in card shown")));
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    const std::optional<ReceivedRequest> chat = askByKeys(QStringLiteral("What is on my screen"));
    ASSERT_TRUE(chat);
    EXPECT_FALSE(chat->body.contains("data:image/jpeg")) << "a picture was sent as the screen";
    EXPECT_TRUE(chat->body.contains("The screen cannot be seen on this desktop: this turn has no screenshot"));
    EXPECT_TRUE(velkin->waitForLine(QRegularExpression(
        QStringLiteral("^The screen cannot be seen on this desktop; the turn goes on without a picture of it: .*"))));
    EXPECT_TRUE(velkin->waitForLine(QRegularExpression(
        QStringLiteral("^(The notch|Home) shows a notice: This Wayland desktop shows me no picture of it\\. .*"))));
}

// An X app in front, home opened by its shortcut takes the keyboard from
// it, as on X11: the question typed next is home's, and reaches the model.
TEST_F(VelkinWaylandTest, HomeOpenedOverAnXAppTakesTheKeyboard)
{
    server->answer("POST", QStringLiteral("/v1/chat"), { .silent = true });
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    QProcessEnvironment x11App = environment;
    x11App.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("x11"));
    TestProcess front(QStringLiteral("zenity"),
        { QStringLiteral("--entry"), QStringLiteral("--title"), QStringLiteral("Front app") }, x11App);
    QString frontWindow;
    ASSERT_TRUE(waitUntil([&] {
        frontWindow = XWindows::shown(desktop(), QStringLiteral("Front app")).value(0);
        return !frontWindow.isEmpty() && XWindows::focused(desktop()) == frontWindow;
    }, 20s)) << "zenity, an X app, never had the keyboard";
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    const std::optional<ReceivedRequest> chat = askByKeys(QStringLiteral("Where am I"));
    ASSERT_TRUE(chat) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(chat->body.contains("Where am I"));
}

// A window of ours over the whole screen that takes no click: the
// companion's overlay once signed in, the first run's dimming before.
enum class ClickThroughWindow { Overlay, Scrim };

class VelkinWaylandClickThroughTest : public VelkinWaylandTest, public testing::WithParamInterface<ClickThroughWindow> {};

// A click the compositor is given lands on the window below our
// click-through window, native Wayland or X, which takes the keyboard from
// the window that had it, as without Velkin, though ours has drawn many
// frames since it was shown.
TEST_P(VelkinWaylandClickThroughTest, ClicksGoThroughToTheWindowBelowNativeOrXAndGiveItTheKeyboard)
{
    std::unique_ptr<Velkin> velkin;
    if (GetParam() == ClickThroughWindow::Overlay) {
        velkin = launch();
        ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    } else {
        writeFile(QStringLiteral("config/Velkin/preferences.json"),
            R"({"serverURL":")" + server->baseURL().toEncoded() + R"("})");
        velkin = launch();
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Intro card shown")));
    }
    const QString title = GetParam() == ClickThroughWindow::Overlay ? QStringLiteral("Velkin overlay") : QStringLiteral("Velkin scrim");
    ASSERT_TRUE(waitUntil([&] { return !XWindows::shown(desktop(), title).isEmpty(); }, 10s))
        << title.toStdString() << " never showed";
    std::optional<MutterRemoteDesktop> user;
    try {
        user.emplace(bus->address());
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }

    // A native terminal over the whole screen, under two X dialogs at its
    // left, clear of the first run's card in the middle.
    const QString typed = scratch.filePath(QStringLiteral("typed"));
    TestProcess terminal(QStringLiteral("foot"),
        { QStringLiteral("--maximized"), QStringLiteral("sh"), QStringLiteral("-c"),
            QStringLiteral("touch '%1.ready'; read line; printf %s \"$line\" > '%1'").arg(typed) },
        environment);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(typed + QStringLiteral(".ready")); }, 20s))
        << "foot did not start: " << terminal.errorOutput().toStdString();
    // mutter makes the session's keyboard with its first key, and Xwayland
    // takes that keyboard's key map a while later, dropping the keys typed
    // before it: a space to the terminal, which has the keyboard now, makes
    // it early, and the line's trim drops it.
    user->type(QStringLiteral(" "), false);
    QProcessEnvironment x11App = environment;
    x11App.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("x11"));
    std::vector<std::unique_ptr<TestProcess>> dialogs;
    QStringList windows;
    QList<QRect> frames;
    for (const QPoint place : { QPoint(100, 100), QPoint(100, 420) }) {
        const QString title = QStringLiteral("Dialog at %1").arg(place.y());
        dialogs.push_back(std::make_unique<TestProcess>(QStringLiteral("zenity"),
            QStringList { QStringLiteral("--entry"), QStringLiteral("--title"), title }, x11App));
        QString window;
        ASSERT_TRUE(waitUntil([&] {
            window = XWindows::shown(desktop(), title).value(0);
            return !window.isEmpty();
        }, 20s)) << title.toStdString() << " never showed";
        desktop().run(QStringLiteral("xdotool"),
            { QStringLiteral("windowmove"), window, QString::number(place.x()), QString::number(place.y()) });
        // GTK draws the dialog's shadow inside its window, around its frame.
        QRect frame;
        ASSERT_TRUE(waitUntil([&] {
            frame = XWindows::frame(desktop(), window);
            return std::abs(frame.x() - place.x()) < 100 && std::abs(frame.y() - place.y()) < 100;
        }, 10s)) << title.toStdString() << " is at " << ::testing::PrintToString(frame);
        windows.append(window);
        frames.append(frame);
    }
    // Each dialog, an X window, clicked near its top (well above the
    // buttons at its foot, which would close it) takes the keyboard: GTK
    // moves the X focus from the window the desktop gave it to to a focus
    // window of its own inside it.
    for (const int dialog : { 0, 1 }) {
        ASSERT_TRUE(pointAt(*user, QPoint(frames[dialog].center().x(), frames[dialog].top() + 10), true))
            << "the pointer never reached X dialog " << dialog;
        user->click();
        ASSERT_TRUE(waitUntil([&] { return XWindows::focused(desktop()) == windows[dialog]; }, 10s))
            << "the click on X dialog " << dialog << " gave it no keyboard; it is on "
            << XWindows::focused(desktop()).toStdString();
        EXPECT_TRUE(waitUntil([&] {
            return xdotool({ QStringLiteral("getwindowfocus"), QStringLiteral("-f") }).trimmed() != windows[dialog].toLatin1();
        }, 10s)) << "X dialog " << dialog << " never took the keyboard into its own focus window";
    }

    // The terminal, a native window, clicked beside the dialogs while the
    // lower one has the keyboard.
    ASSERT_TRUE(pointAt(*user, QPoint(1150, 650), false)) << "the pointer never left the X dialogs for the terminal";
    user->click();
    user->type(QStringLiteral(" wayland"), true);
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(typed); }, 10s)) << "the click on the native terminal gave it no keyboard";
    EXPECT_EQ(readFile(QStringLiteral("typed")).trimmed(), "wayland");
}

INSTANTIATE_TEST_SUITE_P(Windows, VelkinWaylandClickThroughTest,
    testing::Values(ClickThroughWindow::Overlay, ClickThroughWindow::Scrim),
    [](const testing::TestParamInfo<ClickThroughWindow>& info) {
        return info.param == ClickThroughWindow::Overlay ? "Overlay" : "Scrim";
    });

} // namespace
} // namespace velkin
