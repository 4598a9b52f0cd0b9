/*
 * Runs the real computer driver against a private desktop: an X server, a session bus and two live
 * apps, which are started once and shared by the suite's tests. Each test points its own
 * environment at that desktop, makes a new SystemComputer, waits until both apps are listed, and
 * then reads a window or acts on it. The widgets app prints a line for what happens to it, and
 * those lines prove that an action arrived. Because the apps live on from test to test, what one
 * test changes in them is still there for the next. The music player test stands apart, with a bus
 * and a player of its own.
 */
#include "Computer/MprisSpotify.h"
#include "Computer/SpotifyApp.h"
#include "Computer/SystemComputer.h"
#include "Core/Computer/ComputerError.h"
#include "Core/Computer/ElementList.h"
#include "Core/Input/PostedKeys.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"
#include "TestSupport/FakeWorkspaceOpening.h"
#include "TestSupport/RunAsync.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/XServer.h"

#include <QElapsedTimer>
#include <QImage>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// One private desktop for the whole suite: an X server, a session bus with
// the accessibility bus, the widgets fixture and a GTK app from the system.
class ComputerDesktopTest : public ::testing::Test {
protected:
    // The order matters: the bus is started with the X server's environment, and the apps with the
    // environment of both. If a part can't start, whatever did start is taken down again and the
    // tests are skipped rather than failed.
    static void SetUpTestSuite()
    {
        try {
            s_x = std::make_unique<XServer>(QSize(1280, 800));
            s_bus = std::make_unique<SessionBus>(SessionBus::Accessibility::On, s_x->environment());
            QProcessEnvironment environment = s_bus->environment(s_x->environment());
            // Qt otherwise builds its accessibility tree only when the desktop says that an
            // assistive tool is in use, which nothing does here.
            environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
            // Forces X windows even when the tests are run from a Wayland session.
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            environment.insert(QStringLiteral("GTK_A11Y"), QStringLiteral("atspi"));
            // If set, this variable keeps GTK 3 apps off the accessibility bus.
            environment.remove(QStringLiteral("NO_AT_BRIDGE"));
            s_widgets = std::make_unique<TestProcess>(QStringLiteral(WIDGETS_FIXTURE), QStringList {}, environment);
            // The fixture says when it is up. Zenity prints no such line, so the tests wait for it
            // by listing the apps.
            if (s_widgets->readLine(20s) != "ready")
                throw TestEnvironmentError("the widgets fixture did not come up");
            s_gtk = std::make_unique<TestProcess>(QStringLiteral("zenity"),
                QStringList { QStringLiteral("--entry"), QStringLiteral("--title=Zenity Question"),
                    QStringLiteral("--text=Your name?") },
                environment);
        } catch (const TestEnvironmentError& error) {
            // Copied into a string, as the exception is gone by the time SetUp reports it.
            s_skipReason = error.what();
            // Clears s_x, which is how SetUp knows that there is no desktop. The later call by the
            // test framework finds empty pointers and does nothing.
            TearDownTestSuite();
        }
    }

    // The reverse of the start: the apps go before the bus and the display they are connected to.
    static void TearDownTestSuite()
    {
        s_gtk.reset();
        s_widgets.reset();
        s_bus.reset();
        s_x.reset();
    }

    void SetUp() override
    {
        if (!s_x)
            GTEST_SKIP() << s_skipReason;
        // These variables belong to the test process itself, which has to find the private desktop
        // just as the apps do.
        m_environment.set("DISPLAY", s_x->display().toUtf8());
        m_environment.set("DBUS_SESSION_BUS_ADDRESS", s_bus->address());
        // An address inherited from the session the tests were started in would name a different
        // accessibility bus from the private one.
        m_environment.unset("AT_SPI_BUS_ADDRESS");
        m_computer = std::make_unique<SystemComputer>(
            SystemComputer::Settings { {}, {}, m_sleeper, m_postedKeys, m_clock });
    }

    // The apps appear on the accessibility bus a moment after they start.
    QList<ComputerApp> appsOnceBothAreListed()
    {
        QList<ComputerApp> apps;
        // At most 50 tries with 200 ms between them, so about 10 s plus the time of the listings.
        // If an app is still missing the last list is returned as it is, and the caller's own
        // checks fail.
        for (int attempt = 0; attempt < 50; ++attempt) {
            apps = runAsync(m_computer->driver().apps(true), 10s);
            const bool widgets = std::any_of(apps.begin(), apps.end(),
                [](const ComputerApp& app) { return app.pid == s_widgets->pid(); });
            const bool gtk = std::any_of(apps.begin(), apps.end(),
                [](const ComputerApp& app) { return app.pid == s_gtk->pid(); });
            if (widgets && gtk)
                break;
            QThread::msleep(200);
        }
        return apps;
    }

    // Reads as the same actor that the tests later act as, since element numbers count only for
    // the actor who read them. A reading without a value is recorded as a failure and gives an
    // empty state, so the test goes on without a crash.
    ComputerState read(const QString& app)
    {
        auto reading = runAsync(m_computer->driver().state(app, std::nullopt, ComputerActor::buddy(), {}), 20s);
        EXPECT_TRUE(reading.has_value());
        return reading.value_or(ComputerState {});
    }

    // Gives the number of the first element whose role and label both match exactly. When there is
    // none, the test fails with the whole element list printed, and the 0 returned is no element's
    // number, as they start at 1.
    static qint64 numberOf(const ComputerState& state, const QString& role, const QString& label)
    {
        for (const ComputerElement& element : state.elements) {
            if (element.role == role && element.label == label)
                return element.index;
        }
        ADD_FAILURE() << "no " << role.toStdString() << " \"" << label.toStdString() << "\" in\n"
                      << ElementList::text(state).toStdString();
        return 0;
    }

    // Takes one line, in the order the app printed them. A report left unread would be mistaken
    // for the answer to the next action.
    static QByteArray nextReport() { return s_widgets->readLine(10s); }

    static inline std::unique_ptr<XServer> s_x;
    static inline std::unique_ptr<SessionBus> s_bus;
    static inline std::unique_ptr<TestProcess> s_widgets;
    static inline std::unique_ptr<TestProcess> s_gtk;
    static inline std::string s_skipReason;

    ScopedEnvironment m_environment;
    SystemSleeper m_sleeper;
    SystemClock m_clock;
    PostedKeys m_postedKeys;
    // Declared last, so it is destroyed before the sleeper, the clock and the posted keys it was
    // given.
    std::unique_ptr<SystemComputer> m_computer;
};

TEST_F(ComputerDesktopTest, ListsTheWidgetsAppAndTheGtkApp)
{
    const QList<ComputerApp> apps = appsOnceBothAreListed();
    // Found by process rather than by name, so that the name can be checked in its own right.
    const auto zenity = std::find_if(apps.begin(), apps.end(),
        [](const ComputerApp& app) { return app.pid == s_gtk->pid(); });
    ASSERT_NE(zenity, apps.end());
    EXPECT_EQ(zenity->bundleID, QStringLiteral("zenity"));
    EXPECT_TRUE(zenity->windowTitles.contains(QStringLiteral("Zenity Question")));
    EXPECT_TRUE(std::any_of(apps.begin(), apps.end(), [](const ComputerApp& app) {
        return app.pid == s_widgets->pid() && app.windowTitles.contains(QStringLiteral("Fixture Window"));
    }));
}

TEST_F(ComputerDesktopTest, ReadsTheWidgetsWindowWithRolesLabelsValuesAndAScreenshot)
{
    appsOnceBothAreListed();
    const ComputerState state = read(QStringLiteral("Widgets Fixture"));
    EXPECT_EQ(state.windowTitle, QStringLiteral("Fixture Window"));
    const QString text = ElementList::text(state);
    for (const QString& line : { QStringLiteral("button \"Press me\""), QStringLiteral("text field \"Name\""),
             QStringLiteral("checkbox \"Remember me\" = \"on\""),
             QStringLiteral("secure text field \"Password\" (not readable)"), QStringLiteral("row \"Item 1\"") })
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not in\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("hunter2")));
    // An element's number is its place in the list counted from 1, which is what lets a later
    // action name it.
    for (qsizetype i = 0; i < state.elements.size(); ++i)
        EXPECT_EQ(state.elements[i].index, i + 1);

    // The window is 400 by 500 points: its screenshot is 2 pixels a point.
    ASSERT_TRUE(state.screenshot.has_value()) << state.note.value_or(QString()).toStdString();
    const QImage image = QImage::fromData(*state.screenshot, "JPEG");
    EXPECT_EQ(image.size(), QSize(800, 1000));
    // A click on a point is given in pixels of this picture, so the reported size has to match the
    // real one.
    EXPECT_EQ(state.screenshotSize, QSizeF(800, 1000));
}

TEST_F(ComputerDesktopTest, ReadsTheGtkAppsEntry)
{
    appsOnceBothAreListed();
    const ComputerState state = read(QStringLiteral("zenity"));
    EXPECT_TRUE(std::any_of(state.elements.begin(), state.elements.end(),
        [](const ComputerElement& element) { return element.role == u"text field"; }))
        << ElementList::text(state).toStdString();
    EXPECT_TRUE(std::any_of(state.elements.begin(), state.elements.end(),
        [](const ComputerElement& element) { return element.role == u"button" && element.label == u"OK"; }))
        << ElementList::text(state).toStdString();
}

TEST_F(ComputerDesktopTest, ActsOnTheWidgetsWindow)
{
    appsOnceBothAreListed();
    ComputerDriver& driver = m_computer->driver();
    const ComputerActor actor = ComputerActor::buddy();
    const QString app = QStringLiteral("Widgets Fixture");
    // Replaced after every action whose successor looks up a number, because numbers belong to the
    // latest reading.
    ComputerState state = read(app);

    const ComputerAction press { ComputerAction::Click { app, ClickTarget { ClickTarget::Element {
        numberOf(state, QStringLiteral("button"), QStringLiteral("Press me")) } } } };
    state = *runAsync(driver.perform(press, actor, {}), 20s);
    EXPECT_EQ(nextReport(), "pressed");

    const ComputerAction type { ComputerAction::Type { app, numberOf(state, QStringLiteral("text field"),
        QStringLiteral("Name")), QStringLiteral("hello") } };
    state = *runAsync(driver.perform(type, actor, {}), 20s);
    EXPECT_EQ(nextReport(), "text:hello");

    // Keys go to the window in front only.
    m_computer->workspace().activate(qint32(s_widgets->pid()));
    // Coming to the front happens in the X server and the app, after the call has returned.
    QThread::msleep(300);
    const ComputerAction key { ComputerAction::Key { app, *KeyCombo::parse(u"shift+z") } };
    const QDateTime keyPosted = m_clock.now();
    state = *runAsync(driver.perform(key, actor, {}), 20s);
    // The field kept the focus and its text from the typing above, so the capital Z is added to
    // "hello".
    EXPECT_EQ(nextReport(), "text:helloZ");
    // The key was noted as this process's own, for the global key monitor
    // (claimed as of when it was posted, since nothing claimed it then).
    EXPECT_TRUE(m_postedKeys.claim(6, keyPosted)) << "the Z key";

    const ComputerAction scroll { ComputerAction::Scroll { app, ClickTarget { ClickTarget::Element {
        numberOf(state, QStringLiteral("row"), QStringLiteral("Item 1")) } }, ScrollDirection::Down, 1 } };
    // The reading that comes back is dropped, as no further action needs its numbers.
    runAsync(driver.perform(scroll, actor, {}), 20s);
    // How far one step scrolls is left open; only the arrival is checked.
    EXPECT_TRUE(nextReport().startsWith("scrolled:"));
}

TEST_F(ComputerDesktopTest, NeverTypesIntoThePasswordField)
{
    appsOnceBothAreListed();
    const QString app = QStringLiteral("Widgets Fixture");
    const ComputerState state = read(app);
    const ComputerAction type { ComputerAction::Type { app, numberOf(state, QStringLiteral("secure text field"),
        QStringLiteral("Password")), QStringLiteral("x") } };
    try {
        runAsync(m_computer->driver().perform(type, ComputerActor::buddy(), {}), 20s);
        // Reached only if the action did not throw.
        ADD_FAILURE() << "typed into a password field";
    } catch (const ComputerError& error) {
        EXPECT_TRUE(std::holds_alternative<ComputerError::Password>(error.reason()));
    }
}

TEST_F(ComputerDesktopTest, OutOfScreenPointsAndVanishedWindowsFailWithoutHarm)
{
    appsOnceBothAreListed();
    const QString app = QStringLiteral("Widgets Fixture");
    // A reading is made first, so the click can't fail merely for want of one. The reason expected
    // below is Failed, not Stale.
    read(app);
    const ComputerAction far { ComputerAction::Click { app, { ClickTarget::Point { 100000, -100000 } } } };
    try {
        runAsync(m_computer->driver().perform(far, ComputerActor::buddy(), {}), 20s);
        ADD_FAILURE() << "clicked outside the screen";
    } catch (const ComputerError& error) {
        EXPECT_TRUE(std::holds_alternative<ComputerError::Failed>(error.reason()));
    }
    // Stands for a window that has closed since it was listed: the grab answers with an empty
    // result.
    EXPECT_FALSE(X11WindowCapture::grab(s_x->display().toUtf8(), 0x7fffffff).has_value());
}

TEST_F(ComputerDesktopTest, AnAppThatStopsAnsweringCostsOneTimeOutNotOnePerElement)
{
    appsOnceBothAreListed();
    // A stopped process keeps its window and its connection to the bus but answers no call, unlike
    // one that has quit.
    signalProcess(s_widgets->pid(), SIGSTOP);
    // Runs however the test ends. Without it the widgets app would stay frozen for every test that
    // comes after.
    const auto resume = qScopeGuard([] { signalProcess(s_widgets->pid(), SIGCONT); });
    QElapsedTimer timer;
    timer.start();
    const QList<ComputerApp> apps = runAsync(m_computer->driver().apps(true), 20s);
    EXPECT_FALSE(std::any_of(apps.begin(), apps.end(),
        [](const ComputerApp& app) { return app.pid == s_widgets->pid(); }));
    try {
        runAsync(
            m_computer->driver().state(QStringLiteral("Widgets Fixture"), std::nullopt, ComputerActor::buddy(), {}),
            20s);
        ADD_FAILURE() << "read an app that does not answer";
    } catch (const ComputerError& error) {
        // The app dropped out of the listing, so asking for it by name finds nothing that runs.
        EXPECT_TRUE(std::holds_alternative<ComputerError::AppNotRunning>(error.reason()));
    }
    // Covers the listing and the reading together. Waiting out a time limit for one element after
    // another would add up to far more.
    EXPECT_LT(timer.elapsed(), 4000);
}

TEST(MprisSpotifyTest, TheMusicPlayerOnTheBusReceivesPlayPauseAndNext)
{
    // Declared before the player, so the player is destroyed first, while its bus still runs.
    std::unique_ptr<SessionBus> bus;
    std::unique_ptr<TestProcess> player;
    try {
        bus = std::make_unique<SessionBus>();
        player = std::make_unique<TestProcess>(QStringLiteral(MPRIS_FIXTURE), QStringList {}, bus->environment());
        if (player->readLine(10s) != "ready")
            throw TestEnvironmentError("the player fixture did not come up");
    } catch (const TestEnvironmentError& error) {
        // Ends the test here, so the code below can rely on both the bus and the player.
        GTEST_SKIP() << error.what();
    }
    ScopedEnvironment environment;
    environment.set("DBUS_SESSION_BUS_ADDRESS", bus->address());
    FakeWorkspaceOpening workspace;
    workspace.installed.insert(QStringLiteral("spotify"), OpenableApp { {}, QStringLiteral("Spotify"), {} });
    MprisSpotify system(workspace);
    SystemSleeper sleeper;
    SpotifyApp spotify({ system, sleeper });

    const SpotifyItem item { QStringLiteral("spotify:track:4uLU6hMCjMI75M1A2tKUQC"), QStringLiteral("Song"), {} };
    // A request of a cancelled turn reaches the player with nothing.
    const CancelToken stopped;
    stopped.cancel();
    EXPECT_EQ(runAsync(spotify.play(item, stopped), 10s), SpotifyOutcome::NothingToDo);
    EXPECT_EQ(runAsync(spotify.control(SpotifyControl::Pause, stopped), 10s), SpotifyOutcome::NothingToDo);
    EXPECT_EQ(runAsync(spotify.play(item, {}), 10s), SpotifyOutcome::Played);
    // This being the first line the player prints also proves that the two cancelled requests sent
    // it nothing.
    EXPECT_EQ(player->readLine(5s), "OpenUri spotify:track:4uLU6hMCjMI75M1A2tKUQC");
    EXPECT_EQ(runAsync(spotify.control(SpotifyControl::Pause, {}), 10s), SpotifyOutcome::Played);
    EXPECT_EQ(player->readLine(5s), "Pause");
    EXPECT_EQ(runAsync(spotify.control(SpotifyControl::Next, {}), 10s), SpotifyOutcome::Played);
    EXPECT_EQ(player->readLine(5s), "Next");

    // With the player gone from the bus, there is nobody to send the command to, and that is an
    // outcome rather than an error.
    player.reset();
    EXPECT_EQ(runAsync(spotify.control(SpotifyControl::Next, {}), 10s), SpotifyOutcome::NothingToDo);
}

} // namespace
} // namespace velkin
