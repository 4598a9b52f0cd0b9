#include "VelkinProgramTest.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/WindowManager.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program under a real window manager, which frames the windows it
// manages, stacks and focuses them: Openbox without a compositor, Xfwm4 with
// its own compositor on, and for the scenes that say something of it twm,
// which ignores "above" and every other EWMH request; with a microphone, so
// that no permission is left to ask for.
class VelkinWindowManagerTest : public VelkinVoiceTest, public testing::WithParamInterface<WindowManagerKind> {
protected:
    void SetUp() override
    {
        VelkinVoiceTest::SetUp();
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
        const QRect screen(QPoint(), screenSize);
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

    // The shown windows of the program, its menus among them.
    QStringList shownWindowsOf(const Velkin& velkin) const
    {
        try {
            return QString::fromLatin1(display->run(QStringLiteral("xdotool"),
                                           { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                               QString::number(velkin.pid()) }))
                .split(u'\n', Qt::SkipEmptyParts);
        } catch (const TestEnvironmentError&) {
            return {}; // xdotool fails when it finds nothing
        }
    }

    // Opens the tray item's menu (its icon sits at the tray's left end, at
    // the bottom of the screen) and, once a window of the program has come
    // for it, picks the item that `keys` reach.
    bool pickFromTrayMenu(const Velkin& velkin, const QStringList& keys) const
    {
        const QStringList before = shownWindowsOf(velkin);
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("mousemove"), QStringLiteral("12"), QString::number(screenSize.height() - 16),
                QStringLiteral("click"), QStringLiteral("3") });
        const bool menu = waitUntil([&] {
            const QStringList now = shownWindowsOf(velkin);
            return std::any_of(now.begin(), now.end(), [&](const QString& window) { return !before.contains(window); });
        }, 5s);
        if (menu)
            display->run(QStringLiteral("xdotool"), QStringList { QStringLiteral("key") } + keys);
        return menu;
    }

    // Home opened by a second launch and grown to its body, which it draws
    // once grown: the sidebar on the left, the page column on the right.
    struct ShownHome {
        QString window;
        // Where the body lies on screen.
        QRect body;
    };
    // No window (the failure recorded) when home does not come.
    ShownHome openHome(Velkin& velkin)
    {
        EXPECT_EQ(launch()->waitForExit(30s), 0);
        if (!velkin.waitForLine(homeOpened))
            return {};
        const XScreenReader screen(*display);
        const auto drawnAt = [&](QPoint point, QStringView ink) { return screen.pixel(point) == rgbOf(ink); };
        ShownHome home;
        const bool drawn = runUntil([&] {
            home.window = XWindows::shown(*display, QStringLiteral("Velkin notch")).value(0);
            const QRect frame = clientArea(home.window);
            home.body = QRect(frame.left(), frame.bottom() + 1 - int(HomeLayout::bodySize.height()), frame.width(),
                int(HomeLayout::bodySize.height()));
            const int y = home.body.center().y() - 90;
            return frame.height() >= HomeLayout::bodySize.height()
                && drawnAt(QPoint(home.body.left() + 6, y), HomeInk::sidebar)
                && drawnAt(QPoint(home.body.right() - 6, y), HomeInk::content);
        }, 20s);
        EXPECT_TRUE(drawn) << ::testing::PrintToString(clientArea(home.window)) << velkin.log().join(u'\n').toStdString();
        return drawn ? home : ShownHome {};
    }

    // A click on the type pill turns home's composer to its text field,
    // which takes what is typed once home has the keyboard. Keys that come
    // before the field has it are lost, so the question is typed again (over
    // what reached the field) until it reaches the server.
    void askInHome(const ShownHome& home, Velkin& velkin, const QString& question)
    {
        const int column = home.body.left() + int(HomeLayout::sidebarWidth);
        const QPoint typePill(column + int(HomeLayout::composerLeading + HomeLayout::talkPillSize.width()
                                           + HomeLayout::composerGap + HomeLayout::typePillSize.width() / 2),
            home.body.bottom() - int(HomeLayout::composerBottom + 2 * HomeLayout::talkPillSize.height() / 3));
        clickAt(typePill);
        EXPECT_TRUE(runUntil([&] {
            return XWindows::focused(*display) == home.window;
        }, 10s)) << "home did not get the keyboard";
        keepScreenshot(QStringLiteral("home-composer"));
        const auto asked = [&] {
            const QList<ReceivedRequest> requests = server->requests();
            return std::any_of(requests.begin(), requests.end(), [&](const ReceivedRequest& request) {
                return request.path == u"/v1/chat" && request.body.contains(question.toUtf8());
            });
        };
        EXPECT_TRUE(runUntil([&] {
            display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace") });
            display->run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), question });
            display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
            return waitUntil(asked, 5s);
        }, 40s)) << velkin.log().join(u'\n').toStdString();
    }

    // Escape in home closes it; pressed again while home has not said so, as
    // a first press can come before home has the keyboard.
    void closeHomeWithEscape(Velkin& velkin)
    {
        const auto closed = [&] { return velkin.log().contains(QStringLiteral("Home closed")); };
        EXPECT_TRUE(runUntil([&] {
            if (closed())
                return true;
            display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
            return waitUntil(closed, 2s);
        }, 15s)) << velkin.log().join(u'\n').toStdString();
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

// The scenes that hold under any window manager, also one that ignores
// "above": what lets clicks through and what takes them is the windows' own
// X form, not what the window manager is asked.
class VelkinUnderEveryWindowManagerTest : public VelkinWindowManagerTest { };

// With the companion following the pointer, the overlay over the whole
// screen takes none of the user's clicks: the dialog's Yes button answers.
TEST_P(VelkinUnderEveryWindowManagerTest, AClickOnAnotherProgramsButtonLandsThroughTheOverlay)
{
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(waitUntil([&] { return !XWindows::shown(*display, QStringLiteral("Velkin overlay")).isEmpty(); }, 10s));

    std::unique_ptr<TestProcess> question;
    try {
        question = askQuestion(environment);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    QRect dialog;
    ASSERT_TRUE(waitUntil([&] {
        dialog = clientArea(XWindows::shown(*display, QStringLiteral("Front app question")).value(0));
        return dialog.isValid();
    }, 10s));
    // Yes is the right one of the two buttons along the dialog's foot.
    const QPoint yes = dialog.bottomRight() - QPoint(50, 24);
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(yes.x()), QString::number(yes.y()) });
    QTest::qWait(TestTime::milliseconds(1500ms));
    keepScreenshot(QStringLiteral("question"));
    const QByteArray under = display->run(QStringLiteral("xdotool"), { QStringLiteral("getmouselocation") });
    for (const QString& overlay : XWindows::shown(*display, QStringLiteral("Velkin overlay")))
        EXPECT_FALSE(under.contains("window:" + overlay.toLatin1())) << under.toStdString();

    clickAt(yes);
    QProcess& answer = question->process();
    EXPECT_TRUE(answer.waitForFinished(TestTime::milliseconds(10s))) << "the click did not reach the dialog; under the pointer: "
                                                << under.toStdString();
    EXPECT_EQ(answer.exitCode(), 0);
}

// The first-run card stands above the dimming, undimmed, and takes clicks.
TEST_P(VelkinUnderEveryWindowManagerTest, TheFirstRunCardTakesClicksAboveTheDimming)
{
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"serverURL":")" + server->baseURL().toEncoded() + R"("})");
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Intro card shown")));
    QRect card;
    ASSERT_TRUE(waitUntil([&] {
        card = XWindows::shownFrames(*display, QStringLiteral("Velkin intro")).value(0);
        return card.isValid();
    }, 10s));
    // The card's ground, inside its rounded corner, is never dimmed: the
    // scrim lies below it.
    const XScreenReader screen(*display);
    const QPoint ground = card.topLeft() + QPoint(24, 24);
    QTest::qWait(TestTime::milliseconds(2s));
    keepScreenshot(QStringLiteral("first-run-card"));
    EXPECT_GE(Glow::of(screen.pixel(ground)).value(), 20) << Glow::of(screen.pixel(ground)).name();

    // Its button asks the browser for the sign-in page; clicked until it
    // takes (a click right after the card came counts for nothing).
    const auto opened = [&] { return readFile(QStringLiteral("opened")).contains("/v1/auth/google/start"); };
    EXPECT_TRUE(runUntil([&] {
        const QPoint button = lowestDrawnOnCard(card);
        if (!button.isNull())
            clickAt(button);
        return waitUntil(opened, 1500ms);
    }, 30s)) << velkin->log().join(u'\n').toStdString();
}

// Without a compositing manager, translucent pixels show black: each
// window is cut to what it draws, so that the desktop shows around the
// companion following the pointer and below the notch.
TEST_P(VelkinWindowManagerTest, TheCompanionShowsNoBlackBoxAroundIt)
{
    const quint32 desktop = 0x3366aa;
    display->run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366aa") });
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(waitUntil([&] { return !XWindows::shown(*display, QStringLiteral("Velkin overlay")).isEmpty(); }, 10s));
    const QPoint pointer(640, 420);
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("mousemove"), QString::number(pointer.x()), QString::number(pointer.y()) });
    QTest::qWait(TestTime::milliseconds(2500ms));
    keepScreenshot(QStringLiteral("pill-and-companion"));
    if (manager->composites())
        return; // the compositor draws the translucent pixels; only the picture is for a person

    const XScreenReader screen(*display);
    // The companion draws beside the pointer in its own colour, never black.
    int black = 0;
    int drawn = 0;
    for (int y = pointer.y() - 60; y < pointer.y() + 60; ++y) {
        for (int x = pointer.x() - 60; x < pointer.x() + 60; ++x) {
            const quint32 pixel = screen.pixel(QPoint(x, y)) & 0xffffff;
            black += Glow::of(pixel).value() < 12;
            drawn += pixel != desktop;
        }
    }
    EXPECT_GT(drawn, 20) << "no companion near the pointer";
    EXPECT_LT(black, 60) << "black pixels around the companion";

    // The resting notch shows its capsule alone, 4 points under the top:
    // beside it, below it and just under the notch the desktop shows.
    const QRect notch = XWindows::shownFrames(*display, QStringLiteral("Velkin notch")).value(0);
    ASSERT_TRUE(notch.isValid());
    EXPECT_NE(screen.pixel(QPoint(notch.center().x(), notch.top() + 4)) & 0xffffff, desktop) << "no capsule";
    for (const QPoint point : { notch.topLeft() + QPoint(2, 2), notch.bottomLeft() + QPoint(2, -2),
             QPoint(notch.center().x(), notch.bottom() - 2), notch.bottomLeft() + QPoint(0, 3) })
        EXPECT_EQ(screen.pixel(point) & 0xffffff, desktop) << point.x() << "," << point.y();
}

QString activeWindow(const XServer& display)
{
    try {
        return QString::fromLatin1(display.run(QStringLiteral("xdotool"), { QStringLiteral("getactivewindow") }).trimmed());
    } catch (const TestEnvironmentError&) {
        return {}; // none active
    }
}

// The program's windows that the window manager would list in a task list:
// managed ones without "skip taskbar".
QStringList taskListEntries(const XServer& display, qint64 pid)
{
    const QString clients = QString::fromLatin1(
        display.run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST") }));
    QStringList entries;
    const QRegularExpression id(QStringLiteral("0x[0-9a-f]+"));
    for (auto match = id.globalMatch(clients); match.hasNext();) {
        const QString window = match.next().captured();
        const QByteArray properties
            = XWindows::properties(display, window, { QStringLiteral("_NET_WM_PID"), QStringLiteral("_NET_WM_STATE") });
        if (properties.contains("= " + QByteArray::number(pid)) && !properties.contains("_NET_WM_STATE_SKIP_TASKBAR"))
            entries.append(window);
    }
    return entries;
}

// A spoken turn hides and shows our windows around its screenshot, and the
// window manager drops a hidden window's states: once the answer has been
// spoken under the pill, the pill and the companion still stand on every
// workspace, in no task list. Without a compositing manager the pill shows
// the desktop beside its rounded bottom corners, not a black box.
TEST_P(VelkinWindowManagerTest, AfterASpokenTurnThePillAndTheCompanionStayOnEveryWorkspace)
{
    const quint32 desktop = 0x3366aa;
    display->run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366aa") });
    server->answer("POST", QStringLiteral("/v1/voice/speech"),
        FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = clip() });
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"It is sunny all day."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(waitUntil([&] { return !XWindows::shown(*display, QStringLiteral("Velkin overlay")).isEmpty(); }, 10s));
    pointAt(QPoint(640, 420));
    const QRect resting = XWindows::shownFrames(*display, QStringLiteral("Velkin notch")).value(0);
    ASSERT_TRUE(resting.isValid());

    // While the talk keys are held the pill hangs from the top, wider than
    // the resting notch, in a window as wide as the widest pill.
    const XScreenReader screen(*display);
    QRect pill;
    quint32 corner = 0;
    speechToText->finalTranscript = QStringLiteral("What is the weather?");
    talk(QStringLiteral("What is the weather?"), [&] {
        EXPECT_TRUE(runUntil([&] {
            pill = XWindows::shownFrames(*display, QStringLiteral("Velkin notch")).value(0);
            return pill.width() > resting.width();
        }, 10s)) << "no pill while the talk keys are held";
        keepScreenshot(QStringLiteral("listening-pill"));
        if (!manager->composites()) {
            // The window's corner lies outside the pill's rounded bottom.
            EXPECT_TRUE(runUntil([&] { return (corner = screen.pixel(pill.bottomLeft()) & 0xffffff) == desktop; }, 5s))
                << "the pill's window shows a box of " << Glow::of(corner).name();
        }
    });

    const auto spoken = [&] {
        const QList<ReceivedRequest> requests = server->requests();
        return std::any_of(requests.begin(), requests.end(),
            [](const ReceivedRequest& request) { return request.path == u"/v1/voice/speech"; });
    };
    ASSERT_TRUE(runUntil(spoken, 40s)) << velkin->log().join(u'\n').toStdString();
    keepScreenshot(QStringLiteral("speaking-pill"));
    EXPECT_TRUE(runUntil([&] { return XWindows::shownFrames(*display, QStringLiteral("Velkin notch")).value(0) == resting; }, 30s))
        << "the pill did not fold back into the notch";

    const QString notch = XWindows::shown(*display, QStringLiteral("Velkin notch")).value(0);
    const auto states = [&] {
        return display->run(QStringLiteral("xprop"), { QStringLiteral("-id"), notch, QStringLiteral("_NET_WM_STATE") });
    };
    EXPECT_TRUE(runUntil([&] {
        const QByteArray now = states();
        return now.contains("_NET_WM_STATE_ABOVE") && now.contains("_NET_WM_STATE_SKIP_TASKBAR")
            && now.contains("_NET_WM_STATE_SKIP_PAGER") && taskListEntries(*display, velkin->pid()).isEmpty();
    }, 10s)) << states().toStdString() << " listed: " << taskListEntries(*display, velkin->pid()).join(u' ').toStdString();
    for (const char* workspace : { "1", "2" }) {
        SCOPED_TRACE(workspace);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("set_desktop"), QString::fromLatin1(workspace) });
        EXPECT_TRUE(runUntil([&] {
            return XWindows::shown(*display, QStringLiteral("Velkin notch")).contains(notch)
                && !XWindows::shown(*display, QStringLiteral("Velkin overlay")).isEmpty();
        }, 5s));
    }
    display->run(QStringLiteral("xdotool"), { QStringLiteral("set_desktop"), QStringLiteral("0") });

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A second screen plugged in while the program runs gets its own notch and
// overlay in the same form as the first's: the notch above, on every
// workspace and in no task list, the overlay letting clicks through.
TEST_P(VelkinWindowManagerTest, AScreenAddedMidRunGetsItsWindowsInTheirForm)
{
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(runUntil([&] { return XWindows::shown(*display, QStringLiteral("Velkin notch")).size() == 1; }, 10s));

    display->run(QStringLiteral("xrandr"), { QStringLiteral("--setmonitor"), QStringLiteral("left"),
        QStringLiteral("640/170x800/210+0+0"), QStringLiteral("screen") });
    display->run(QStringLiteral("xrandr"), { QStringLiteral("--setmonitor"), QStringLiteral("right"),
        QStringLiteral("640/170x800/210+640+0"), QStringLiteral("none") });
    QStringList notches;
    ASSERT_TRUE(runUntil([&] {
        notches = XWindows::shown(*display, QStringLiteral("Velkin notch"));
        return notches.size() == 2 && XWindows::shown(*display, QStringLiteral("Velkin overlay")).size() == 2;
    }, 20s)) << velkin->log().join(u'\n').toStdString();
    for (const QString& notch : notches) {
        SCOPED_TRACE(notch.toStdString());
        EXPECT_TRUE(runUntil([&] {
            const QByteArray placement = XWindows::properties(
                *display, notch, { QStringLiteral("_NET_WM_STATE"), QStringLiteral("_NET_WM_DESKTOP") });
            return placement.contains("_NET_WM_STATE_ABOVE") && placement.contains("_NET_WM_STATE_SKIP_TASKBAR")
                && placement.contains("_NET_WM_DESKTOP(CARDINAL) = 4294967295");
        }, 10s));
    }
    // The window manager lists a window as it manages it and takes it off
    // the list once it has read the window's states, later on a busy machine.
    EXPECT_TRUE(runUntil([&] { return taskListEntries(*display, velkin->pid()).isEmpty(); }, 10s))
        << "listed: " << taskListEntries(*display, velkin->pid()).join(u' ').toStdString();

    // The pointer on the new screen's middle is over the desktop, not over
    // a window of ours.
    pointAt(QPoint(960, 500));
    EXPECT_TRUE(runUntil([&] {
        const QByteArray under = display->run(QStringLiteral("xdotool"), { QStringLiteral("getmouselocation") });
        const QStringList overlays = XWindows::shown(*display, QStringLiteral("Velkin overlay"));
        return std::none_of(overlays.begin(), overlays.end(),
            [&](const QString& overlay) { return under.contains("window:" + overlay.toLatin1()); });
    }, 5s));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A desktop whose accessibility bus runs switched off for applications, as
// for a user who never turned it on; it has a microphone.
class VelkinAccessibilityTest : public VelkinNotchTest {
protected:
    VelkinAccessibilityTest() { accessibility = SessionBus::Accessibility::Available; }
};

// Accessibility switched off is not granted: the set-up stops at its step,
// whose button switches it on for every application; Velkin's own home is
// then on the bus, its buttons named.
TEST_F(VelkinAccessibilityTest, TheSetUpSwitchesAccessibilityOnAndHomeIsOnTheBusWithNamedButtons)
{
    server->answer(
        "GET", QStringLiteral("/v1/me"), FakeAnswer::json(200, R"({"email":"ada@example.com","name":"Ada"})"));
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"serverURL":")" + server->baseURL().toEncoded()
            + R"(","hasCompletedIntro":true,"hasCompletedTour":true,"permissionStage":"step.accessibility.ask"})");
    {
        auto velkin = launch();
        const QString state = signInState();
        ASSERT_FALSE(state.isEmpty()) << velkin->log().join(u'\n').toStdString();
        EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Permission panel on step.accessibility.ask")))
            << velkin->log().join(u'\n').toStdString();
        EXPECT_FALSE(bus->accessibilityIsEnabled());
        QRect panel;
        ASSERT_TRUE(runUntil([&] { return (panel = XWindows::shownFrames(*display, QStringLiteral("Velkin permissions")).value(0)).isValid(); }, 10s));
        EXPECT_TRUE(runUntil([&] {
            QTest::qWait(1000);
            const QPoint button = lowestDrawnOnCard(panel);
            if (!button.isNull())
                display->run(QStringLiteral("xdotool"),
                    { QStringLiteral("mousemove"), QString::number(button.x()), QString::number(button.y()),
                        QStringLiteral("click"), QStringLiteral("1") });
            return waitUntil([&] { return bus->accessibilityIsEnabled(); }, 2s);
        }, 30s)) << velkin->log().join(u'\n').toStdString();
        velkin->signal(SIGTERM);
        ASSERT_EQ(velkin->waitForExit(), 0);
    }

    QByteArray finished = readFile(QStringLiteral("config/Velkin/preferences.json"));
    finished = QString::fromUtf8(finished)
                   .replace(QRegularExpression(QStringLiteral("\"hasCompletedPermissions\"\\s*:\\s*false")),
                       QStringLiteral("\"hasCompletedPermissions\": true"))
                   .toUtf8();
    if (!finished.contains("hasCompletedPermissions"))
        finished.insert(finished.indexOf('{') + 1, "\"hasCompletedPermissions\":true,");
    writeFile(QStringLiteral("config/Velkin/preferences.json"), finished);
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Session confirmed")));
    EXPECT_EQ(launch()->waitForExit(10s), 0);
    ASSERT_TRUE(velkin->waitForLine(homeOpened)) << velkin->log().join(u'\n').toStdString();
    QTest::qWait(TestTime::milliseconds(1500ms));
    ScreenReader reader(*bus, velkin->pid());
    QList<ShownText> buttons;
    EXPECT_TRUE(runUntil([&] {
        buttons.clear();
        for (const ShownText& shown : reader.texts(QRect(0, 0, 1280, 800))) {
            if (shown.isButton && !shown.text.isEmpty())
                buttons.append(shown);
        }
        return buttons.size() >= 2;
    }, 20s)) << texts(reader.texts(QRect(0, 0, 1280, 800)));
    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Under a window manager that ignores "above" and the active window's
// requests, home still takes the keyboard when it opens and when the user
// clicks it (twm gives the keyboard to the window under the pointer), and
// Escape closes it. The other scenes of the EWMH window managers ask of
// them what twm ignores.
class VelkinUnderAPlainWindowManagerTest : public VelkinWindowManagerTest { };

TEST_P(VelkinUnderAPlainWindowManagerTest, HomeTakesTypingAfterAClick)
{
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Once upon a time."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    auto velkin = launch();
    signIn(*velkin);
    const ShownHome home = openHome(*velkin);
    ASSERT_FALSE(home.window.isEmpty());
    askInHome(home, *velkin, QStringLiteral("Tell me a story"));
    closeHomeWithEscape(*velkin);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The program at the size of a real desktop, beside another program,
// worked with the keyboard alone: no click hands a window the keyboard
// before a check looks at where it is.
class VelkinKeyboardFocusTest : public VelkinWindowManagerTest {
protected:
    VelkinKeyboardFocusTest() { screenSize = QSize(1920, 1080); }

    // Another program's window, which the window manager gives the keyboard
    // as it comes (twm, whose keyboard follows the pointer, once the pointer
    // rests on it); its window, empty (the failure recorded) when it does
    // not come or get the keyboard.
    QString startFrontProgram()
    {
        QProcessEnvironment gtk = environment;
        gtk.insert(QStringLiteral("GTK_CSD"), QStringLiteral("0"));
        try {
            front = std::make_unique<TestProcess>(QStringLiteral("zenity"),
                QStringList { QStringLiteral("--entry"), QStringLiteral("--title=Front app entry"),
                    QStringLiteral("--text=Name?") },
                gtk);
        } catch (const TestEnvironmentError& error) {
            ADD_FAILURE() << error.what();
            return {};
        }
        QString window;
        EXPECT_TRUE(runUntil([&] { return !(window = XWindows::shown(*display, QStringLiteral("Front app entry")).value(0)).isEmpty(); }, 20s));
        if (GetParam() == WindowManagerKind::Twm) {
            // Bottom left, out of home's way, with the pointer on it.
            display->run(QStringLiteral("xdotool"), { QStringLiteral("windowmove"), QStringLiteral("--sync"), window,
                QStringLiteral("40"), QString::number(screenSize.height() - 300) });
            const QRect area = clientArea(window);
            pointAt(area.center());
        }
        EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == window; }, 10s))
            << "the other program has no keyboard; it is on " << XWindows::focused(*display).toStdString();
        return window;
    }

    // The program run on a plain blue desktop, its model answering a
    // question about a file, with home opened by its shortcut over another
    // program's window (`other`).
    // A user past the intro and the permission set-up, signed in: the
    // welcome tour's Show me panel is up.
    void showTourPanel(std::unique_ptr<Velkin>& velkin)
    {
        writeFile(QStringLiteral("config/Velkin/preferences.json"),
            R"({"hasCompletedIntro":true,"hasCompletedPermissions":true,"serverURL":")" + server->baseURL().toEncoded() + R"("})");
        environment.insert(QStringLiteral("TESSARY_CODEX"), QStringLiteral(FAKE_CODEX));
        velkin = launch();
        signIn(*velkin);
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Tour: Show me panel"), 30s));
    }

    void openHomeOverAnotherProgram(std::unique_ptr<Velkin>& velkin, QString& other, QString& home)
    {
        display->run(QStringLiteral("xsetroot"), { QStringLiteral("-solid"), QStringLiteral("#3366aa") });
        server->answer("POST", QStringLiteral("/v1/chat"),
            { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"It is in Documents."}}]})"
                      "\n\ndata: [DONE]\n\n" });
        velkin = launch();
        signIn(*velkin);
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
        other = startFrontProgram();
        ASSERT_FALSE(other.isEmpty());
        home = openHomeWithShortcut(*velkin);
        ASSERT_FALSE(home.isEmpty());
    }

    // The settings opened from home's gear by keys: their window once it has
    // the keyboard, else empty (the failure recorded).
    QString openSettingsFromHome(ControlCensus& census)
    {
        if (!tabTo(census, *display, QStringLiteral("AXButton"), QStringLiteral("Settings")))
            return {};
        pressKey(*display, QStringLiteral("space"));
        QString settings;
        if (!runUntil([&] {
                settings = XWindows::shown(*display, QStringLiteral("Settings")).value(0);
                return !settings.isEmpty() && XWindows::focused(*display) == settings;
            }, 20s)) {
            ADD_FAILURE() << "the settings have no keyboard; it is on " << XWindows::focused(*display).toStdString();
            return {};
        }
        return settings;
    }

    // The settings opened from home's gear have the keyboard; home's
    // shortcut then closes home, and the keyboard stays with the settings:
    // the other program never gets it, and Ctrl+W pressed next closes the
    // settings rather than reaching that program.
    void pressHomesShortcutOverTheSettings()
    {
        std::unique_ptr<Velkin> velkin;
        QString other;
        QString home;
        ASSERT_NO_FATAL_FAILURE(openHomeOverAnotherProgram(velkin, other, home));
        ControlCensus census(*bus, velkin->pid());
        const QString settings = openSettingsFromHome(census);
        ASSERT_FALSE(settings.isEmpty());

        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Alt_R+a") });
        ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Home closed")));
        EXPECT_FALSE(QTest::qWaitFor([&] { return XWindows::focused(*display) == other || activeWindow(*display) == other; }, 2000))
            << "the other program took the keyboard from the settings";
        EXPECT_EQ(XWindows::focused(*display), settings);
        pressKey(*display, QStringLiteral("ctrl+w"));
        EXPECT_TRUE(runUntil([&] { return XWindows::shown(*display, QStringLiteral("Settings")).isEmpty(); }, 10s))
            << "Ctrl+W did not reach the settings; the keyboard is on " << XWindows::focused(*display).toStdString();
        EXPECT_TRUE(XWindows::shown(*display, QStringLiteral("Front app entry")).contains(other));

        velkin->signal(SIGTERM);
        EXPECT_EQ(velkin->waitForExit(), 0);
    }

    // How much of `area` of the screen (in screen points) the screenshot a
    // chat carries shows in home's near-black inks (not black, which Xfwm4's
    // compositor shows for a plain desktop); -1 without a screenshot.
    double homeInkIn(const ReceivedRequest& chat, const QRect& area) const
    {
        return shareOf(chat, area, [](QRgb pixel) {
            const Glow glow = Glow::of(pixel);
            return std::abs(glow.value() - 0x1D) <= 8 && glow.value() - std::min({ glow.red, glow.green, glow.blue }) <= 6;
        });
    }

    // How much of it shows the plain blue desktop (#3366aa).
    double desktopBlueIn(const ReceivedRequest& chat, const QRect& area) const
    {
        return shareOf(chat, area, [](QRgb pixel) {
            return std::abs(qRed(pixel) - 0x33) <= 12 && std::abs(qGreen(pixel) - 0x66) <= 12 && std::abs(qBlue(pixel) - 0xAA) <= 12;
        });
    }

    // How much of `area` of the screen the screenshot shows in pixels that
    // `holds`; -1 without a screenshot.
    double shareOf(const ReceivedRequest& chat, const QRect& area, const std::function<bool(QRgb)>& holds) const
    {
        const QRegularExpression jpeg(QStringLiteral("data:image/jpeg;base64,([A-Za-z0-9+/=]+)"));
        const QByteArray data = QByteArray::fromBase64(jpeg.match(QString::fromLatin1(chat.body)).captured(1).toLatin1());
        const QImage picture = QImage::fromData(data, "JPEG");
        if (picture.isNull())
            return -1;
        const double scale = double(picture.width()) / screenSize.width();
        const QRect scaled(QPoint(int(area.left() * scale), int(area.top() * scale)),
            QPoint(int(area.right() * scale), int(area.bottom() * scale)));
        int held = 0;
        int all = 0;
        for (int y = scaled.top(); y <= scaled.bottom(); y += 4) {
            for (int x = scaled.left(); x <= scaled.right(); x += 4) {
                held += holds(picture.pixel(x, y));
                ++all;
            }
        }
        return all ? double(held) / all : -1;
    }

    std::unique_ptr<TestProcess> front;
};

// Home as the user meets it beside another program under a window manager:
// its composer takes typing after a click, and the turn's screenshot leaves
// it above on every workspace; the settings opened from the tray come in
// front of it and go; closing home gives the keyboard back to the program
// that had it; the tray's Quit quits. Every step waits for what it needs to
// see, not for a time, so that a busy machine only makes it slower.
TEST_P(VelkinKeyboardFocusTest, HomeTakesTypingTheSettingsComeAboveItAndClosingItGivesTheKeyboardBack)
{
    if (const auto error = startTray(QStringLiteral("bottom")))
        GTEST_SKIP() << error->toStdString();
    ASSERT_TRUE(trayIsUp()) << tray->errorOutput().toStdString();
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .body = R"(data: {"choices":[{"index":0,"delta":{"content":"Once upon a time."}}]})"
                  "\n\ndata: [DONE]\n\n" });
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Status item installed")));

    std::unique_ptr<TestProcess> front;
    try {
        front = askQuestion(environment);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    QString question;
    ASSERT_TRUE(waitUntil([&] {
        question = XWindows::shown(*display, QStringLiteral("Front app question")).value(0);
        return !question.isEmpty();
    }, 20s));
    ASSERT_TRUE(runUntil([&] {
        display->run(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), question });
        return waitUntil([&] { return activeWindow(*display) == question; }, 1s);
    }, 10s));

    const ShownHome home = openHome(*velkin);
    ASSERT_FALSE(home.window.isEmpty());
    const QString& notch = home.window;
    askInHome(home, *velkin, QStringLiteral("Tell me a story"));
    const XScreenReader screen(*display);
    const auto chats = [this] { return readFile(QStringLiteral("data/Velkin/chats.json")); };
    EXPECT_TRUE(runUntil([&] { return chats().contains("Once upon a time."); }, 20s))
        << velkin->log().join(u'\n').toStdString();

    // The turn's screenshot hid and showed our windows, and the window
    // manager dropped their states on hiding: they come back, and home stands
    // on the second workspace too.
    const auto states = [&] {
        return display->run(QStringLiteral("xprop"), { QStringLiteral("-id"), notch, QStringLiteral("_NET_WM_STATE") });
    };
    EXPECT_TRUE(runUntil([&] {
        const QByteArray now = states();
        return now.contains("_NET_WM_STATE_ABOVE") && now.contains("_NET_WM_STATE_SKIP_TASKBAR")
            && now.contains("_NET_WM_STATE_SKIP_PAGER");
    }, 10s)) << states().toStdString();
    display->run(QStringLiteral("xdotool"), { QStringLiteral("set_desktop"), QStringLiteral("1") });
    EXPECT_TRUE(runUntil([&] { return XWindows::shown(*display, QStringLiteral("Velkin notch")).contains(notch); }, 5s));
    display->run(QStringLiteral("xdotool"), { QStringLiteral("set_desktop"), QStringLiteral("0") });

    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Home closed"))) << "home closed through the turn";

    // The settings, first in the tray item's menu, come in front of home,
    // which stays open under them; closed, they leave home above the other
    // program again.
    QString settings;
    EXPECT_TRUE(runUntil([&] {
        if (!pickFromTrayMenu(*velkin, { QStringLiteral("Down"), QStringLiteral("Return") }))
            return false;
        return waitUntil([&] {
            settings = XWindows::shown(*display, QStringLiteral("Settings")).value(0);
            return !settings.isEmpty();
        }, 5s);
    }, 30s));
    ASSERT_FALSE(settings.isEmpty());
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Home closed"))) << "home closed as the settings opened\n" << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return screen.isStackedAbove(settings.toUInt(), notch.toUInt()); }, 10s))
        << "home covers the settings\n" << velkin->log().join(u'\n').toStdString();
    // Raised again, as a click on them does, they stay above home: Xfwm4
    // lifts a utility window of the application's group with every window
    // of the group it raises.
    display->run(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), settings });
    EXPECT_TRUE(screen.isStackedAbove(settings.toUInt(), notch.toUInt())) << "home rose over the settings";
    keepScreenshot(QStringLiteral("settings-over-home"));
    EXPECT_TRUE(runUntil([&] {
        display->run(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), settings });
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+w") });
        return waitUntil([&] { return XWindows::shown(*display, QStringLiteral("Settings")).isEmpty(); }, 2s);
    }, 20s));
    EXPECT_TRUE(runUntil([&] { return screen.isStackedAbove(notch.toUInt(), question.toUInt()); }, 10s))
        << "the other program covers home";

    // Home has the keyboard back without a click: Escape closes it, and the
    // other program has the keyboard again.
    EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == notch; }, 10s))
        << "the keyboard is on " << XWindows::focused(*display).toStdString();
    closeHomeWithEscape(*velkin);
    EXPECT_TRUE(runUntil([&] { return activeWindow(*display) == question; }, 10s))
        << "active: " << activeWindow(*display).toStdString() << ", the other program's: " << question.toStdString();

    // "Quit Velkin" is the last item of the tray item's menu.
    EXPECT_TRUE(runUntil([&] {
        return pickFromTrayMenu(*velkin, { QStringLiteral("Up"), QStringLiteral("Return") })
            && waitUntil([&] { return velkin->hasEnded(); }, 5s);
    }, 30s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A question typed into home beside another program: the turn's screenshot
// leaves home out of the picture but open, with the keyboard, also while
// the window manager is too busy to answer for longer than the program
// waits for it; a real turn to the other program closes home afterwards.
TEST_P(VelkinKeyboardFocusTest, ATypedTurnKeepsHomeOpenWithTheKeyboardThroughItsScreenshot)
{
    std::unique_ptr<Velkin> velkin;
    QString other;
    QString home;
    ASSERT_NO_FATAL_FAILURE(openHomeOverAnotherProgram(velkin, other, home));
    const QRect homeArea = clientArea(home);
    ControlCensus census(*bus, velkin->pid());
    const auto closed = [&] { return velkin->log().contains(QStringLiteral("Home closed")); };

    for (const bool busy : { false, true }) {
        SCOPED_TRACE(busy ? "window manager busy through the screenshot" : "window manager answering");
        const auto asked = askByKeys(QStringLiteral("Where is my file"), [&](const std::function<void()>& press) {
            if (!busy)
                return press();
            const auto stalled = manager->stall();
            press();
            QTest::qWait(1600);
        });
        ASSERT_TRUE(asked) << velkin->log().join(u'\n').toStdString();
        EXPECT_LT(homeInkIn(*asked, homeArea), 0.2) << "home is in the screenshot";
        EXPECT_FALSE(happensWithin(closed, 3s)) << velkin->log().join(u'\n').toStdString();
        EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == home; }, 10s))
            << "the keyboard is on " << XWindows::focused(*display).toStdString() << ", home is " << home.toStdString();
        // The field that sent the question is gone: a control of home has
        // the keyboard.
        EXPECT_TRUE(runUntil([&] { return !census.focused().isEmpty(); }, 10s));
    }

    // The user turns to the other program, as a task bar does it (the
    // pointer there, off our windows).
    pointAt(QPoint(10, screenSize.height() - 10));
    display->run(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), other });
    EXPECT_TRUE(runUntil(closed, 10s)) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The same turn on an X server without MIT-SHM, as in a container or over
// a remote display: the screen comes over the connection, and the picture
// is as right as through shared memory, the desktop beneath home and
// nothing of home.
class VelkinWithoutSharedMemoryTest : public VelkinKeyboardFocusTest {
protected:
    VelkinWithoutSharedMemoryTest() { serverArguments = { QStringLiteral("-extension"), QStringLiteral("MIT-SHM") }; }
};

TEST_P(VelkinWithoutSharedMemoryTest, ATypedTurnInHomeSendsTheDesktopBeneathAndNothingOfHome)
{
    std::unique_ptr<Velkin> velkin;
    QString other;
    QString home;
    ASSERT_NO_FATAL_FAILURE(openHomeOverAnotherProgram(velkin, other, home));
    const QRect homeArea = clientArea(home);
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        const auto asked = askByKeys(QStringLiteral("Where is my file"));
        ASSERT_TRUE(asked) << velkin->log().join(u'\n').toStdString();
        EXPECT_LT(homeInkIn(*asked, homeArea), 0.2) << "home is in the screenshot";
        EXPECT_GT(desktopBlueIn(*asked, homeArea), 0.5) << "the desktop beneath home is not in the screenshot";
        EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == home; }, 10s));
    }
    EXPECT_TRUE(velkin->log().filter(QStringLiteral("Capture failed")).isEmpty()) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The settings opened from home's gear come in front of it with the
// keyboard; closed with Ctrl+W, with Return on their Back or with Escape,
// they leave the keyboard with home, which stays open, and no control of
// theirs keeps it.
TEST_P(VelkinKeyboardFocusTest, TheSettingsClosedOverHomeLeaveItTheKeyboard)
{
    std::unique_ptr<Velkin> velkin;
    QString other;
    QString home;
    ASSERT_NO_FATAL_FAILURE(openHomeOverAnotherProgram(velkin, other, home));
    ControlCensus census(*bus, velkin->pid());

    for (const QString& closing : { QStringLiteral("ctrl+w"), QStringLiteral("Back"), QStringLiteral("Escape") }) {
        SCOPED_TRACE(closing.toStdString());
        ASSERT_FALSE(openSettingsFromHome(census).isEmpty());
        if (closing == u"Back") {
            ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), QStringLiteral("Back")));
            pressKey(*display, QStringLiteral("Return"));
        } else {
            pressKey(*display, closing);
        }
        EXPECT_TRUE(runUntil([&] { return XWindows::shown(*display, QStringLiteral("Settings")).isEmpty(); }, 10s));
        EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == home && activeWindow(*display) == home; }, 10s))
            << "the keyboard is on " << XWindows::focused(*display).toStdString() << ", the active window is "
            << activeWindow(*display).toStdString() << ", home is " << home.toStdString();
        EXPECT_FALSE(census.focused().contains(u"Back")) << "a hidden window keeps the keyboard";
    }
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Home closed"))) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Escape in the settings opened from home, with another program's window on
// screen: as the settings unmap, Xfwm4 hands the keyboard to that program
// and names it active, and only then gets to home's request for the
// keyboard; when it is slow to, Qt has counted the program inactive by then,
// and home took the loss for the user's turning to the other program and
// closed. Made to happen at will: the window manager is held as the settings
// go, and the test hands the keyboard over in its stead. Home stays open and
// takes the keyboard once the manager goes on.
class VelkinSettingsEscapeRaceTest : public VelkinKeyboardFocusTest { };

TEST_P(VelkinSettingsEscapeRaceTest, HomeStaysOpenWhileTheWindowManagerHandsTheKeyboardAroundAsTheSettingsClose)
{
    std::unique_ptr<Velkin> velkin;
    QString other;
    QString home;
    ASSERT_NO_FATAL_FAILURE(openHomeOverAnotherProgram(velkin, other, home));
    ControlCensus census(*bus, velkin->pid());
    ASSERT_FALSE(openSettingsFromHome(census).isEmpty());
    // Away from our windows, where the user's turning would be judged.
    pointAt(clientArea(other).center());
    {
        const auto held = manager->stall();
        pressKey(*display, QStringLiteral("Escape"));
        ASSERT_TRUE(runUntil([&] { return XWindows::shown(*display, QStringLiteral("Settings")).isEmpty(); }, 10s));
        display->run(QStringLiteral("xdotool"), { QStringLiteral("windowfocus"), other });
        display->run(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_ACTIVE_WINDOW"),
                                                 QStringLiteral("32x"), QStringLiteral("-set"), QStringLiteral("_NET_ACTIVE_WINDOW"), other });
        // Longer than Qt waits before it counts the program inactive.
        QTest::qWait(1000);
    }
    EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == home; }, 10s))
        << "the keyboard is on " << XWindows::focused(*display).toStdString() << ", home is " << home.toStdString();
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Home closed"))) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The welcome tour's card walked by keys: Skip demo, Back to the typing step
// and Control tapped twice run the text box's demonstration, which takes the
// keyboard and gives it up to no window as it closes; the card takes it back
// as the tour moves on, and Tab and Return end the tour there.
TEST_P(VelkinKeyboardFocusTest, TheTourCardTakesTheKeyboardBackAfterTheTextBoxDemonstration)
{
    std::unique_ptr<Velkin> velkin;
    ASSERT_NO_FATAL_FAILURE(showTourPanel(velkin));
    ASSERT_TRUE(runUntil([&] {
        pressKey(*display, QStringLiteral("Return"));
        return waitUntil([&] { return velkin->log().contains(QStringLiteral("Tour: card on step 0")); }, 1500ms);
    }, 20s)) << velkin->log().join(u'\n').toStdString();
    QString card;
    ASSERT_TRUE(runUntil([&] { return !(card = XWindows::shown(*display, QStringLiteral("Velkin tour card")).value(0)).isEmpty(); }, 10s));
    ControlCensus census(*bus, velkin->pid());
    const auto steps = [&](int step) { return velkin->log().count(QStringLiteral("Tour: step %1").arg(step)); };

    ASSERT_TRUE(pressUntil(census, *display, QStringLiteral("Velkin tour card"), QStringLiteral("AXButton"),
        QStringLiteral("Skip demo"), QStringLiteral("space"), [&] { return steps(6) == 1; }))
        << velkin->log().join(u'\n').toStdString();
    // Skip demo goes as the closing card comes, handing the keyboard on.
    EXPECT_TRUE(runUntil([&] { return census.focused() == censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Show me")); }, 10s))
        << census.focused().toStdString();
    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), QStringLiteral("Back")));
    // A press within the card's guard after its step came is dropped.
    ASSERT_TRUE(runUntil([&] {
        pressKey(*display, QStringLiteral("Return"));
        return waitUntil([&] { return steps(5) == 1; }, 1s);
    }, 20s)) << velkin->log().join(u'\n').toStdString();

    // The double tap, again until the box opens (a tap right after the step
    // came counts for nothing); the box closes by itself, nothing typed.
    ASSERT_TRUE(runUntil([&] {
        display->run(QStringLiteral("xdotool"),
            { QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("150"), QStringLiteral("Control_L"), QStringLiteral("Control_L") });
        return waitUntil([&] { return velkin->log().filter(QRegularExpression(QStringLiteral("^Text box on display"))).size() > 0; }, 2s);
    }, 20s)) << velkin->log().join(u'\n').toStdString();
    ASSERT_TRUE(runUntil([&] { return steps(6) == 2; }, 30s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == card; }, 10s))
        << "the keyboard is on " << XWindows::focused(*display).toStdString() << ", the card is " << card.toStdString();

    ASSERT_TRUE(tabTo(census, *display, QStringLiteral("AXButton"), QStringLiteral("Show me")));
    ASSERT_TRUE(runUntil([&] {
        pressKey(*display, QStringLiteral("Return"));
        return waitUntil([&] { return velkin->log().contains(QStringLiteral("Tour: finale")); }, 1s);
    }, 20s)) << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Return on the Show me panel opens the tour card with the keyboard on its
// microphone picker, also when the window manager is busy as the panel goes
// once the card has come (Xfwm4 then named the card active, 1 run in 3,
// while it left the X focus on a window of its own), and Tab then goes on
// from there.
TEST_P(VelkinKeyboardFocusTest, TheTourCardOpensWithTheKeyboard)
{
    std::unique_ptr<Velkin> velkin;
    ASSERT_NO_FATAL_FAILURE(showTourPanel(velkin));
    ControlCensus census(*bus, velkin->pid());
    const QString showMe = censusRules::described(QStringLiteral("AXButton"), QStringLiteral("Show me"));
    ASSERT_TRUE(runUntil([&] { return census.focused() == showMe; }, 20s)) << census.focused().toStdString();
    pressKey(*display, QStringLiteral("Return"));
    ASSERT_TRUE(runUntil([&] { return !XWindows::shown(*display, QStringLiteral("Velkin tour card")).isEmpty(); }, 20s));
    {
        // Busy for a second and a half as the panel shrinks and goes.
        const auto stalled = manager->stall();
        QTest::qWait(1500);
    }
    QString card;
    ASSERT_TRUE(runUntil([&] { return !(card = XWindows::shown(*display, QStringLiteral("Velkin tour card")).value(0)).isEmpty(); }, 10s));
    EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == card; }, 10s))
        << "the keyboard is on " << XWindows::focused(*display).toStdString() << ", the card is " << card.toStdString()
        << ", the active window is " << activeWindow(*display).toStdString() << "\n"
        << display->run(QStringLiteral("xwininfo"), { QStringLiteral("-id"), XWindows::focused(*display) }).toStdString();
    QString picker;
    EXPECT_TRUE(runUntil([&] {
        picker = census.focused();
        return picker.startsWith(u"AXButton '") && !picker.contains(u"Skip demo");
    }, 10s)) << "the card's keyboard is on '" << picker.toStdString() << "'";
    pressKey(*display, QStringLiteral("Tab"));
    EXPECT_TRUE(runUntil([&] { return !census.focused().isEmpty() && census.focused() != picker; }, 10s))
        << "Tab left the keyboard on '" << census.focused().toStdString() << "'";

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The first run worked by keys reaches the permission set-up with the
// keyboard on its panel's button as the sign-in card goes, the pointer
// still where the card was (under twm, whose keyboard follows the pointer,
// that is the desktop's root), and Return there takes the set-up on.
class VelkinFirstRunKeyboardTest : public VelkinKeyboardFocusTest { };

TEST_P(VelkinFirstRunKeyboardTest, ThePermissionPanelTakesTheKeyboardAsTheCardBeforeItGoes)
{
    writeFile(QStringLiteral("config/Velkin/preferences.json"),
        R"({"hasCompletedIntro":true,"serverURL":")" + server->baseURL().toEncoded() + R"("})");
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Intro card shown")));
    QRect card;
    ASSERT_TRUE(runUntil([&] { return (card = XWindows::shownFrames(*display, QStringLiteral("Velkin intro")).value(0)).isValid(); }, 10s));
    pointAt(card.center());
    signIn(*velkin);
    ASSERT_TRUE(velkin->waitForLine(QRegularExpression(QStringLiteral("^Permission panel on \\S+$")), 30s));
    ControlCensus census(*bus, velkin->pid());
    // A button of the panel's page, whichever page the set-up resumes on,
    // its window with the X focus.
    const auto onPanelButton = [&] {
        if (XWindows::focused(*display) != XWindows::shown(*display, QStringLiteral("Velkin permissions")).value(0))
            return false;
        const QString focused = census.focused();
        const WindowCensus panel = census.windows(QStringLiteral("Velkin permissions")).value(0);
        return focused.startsWith(u"AXButton '") && panel.find(QStringLiteral("AXButton"), focused.section(u'\'', 1, -2));
    };
    EXPECT_TRUE(runUntil(onPanelButton, 20s)) << "the keyboard is on window " << XWindows::focused(*display).toStdString()
                                              << ", on '" << census.focused().toStdString() << "'";
    // Its next page, or its end.
    const QRegularExpression step(QStringLiteral("^Permission panel (on \\S+|closed)$"));
    const qsizetype steps = velkin->log().filter(step).size();
    // Again until it takes: the panel drops a press within its guard after
    // its page came.
    EXPECT_TRUE(runUntil([&] {
        pressKey(*display, QStringLiteral("Return"));
        return waitUntil([&] { return velkin->log().filter(step).size() > steps; }, 1s);
    }, 20s)) << "Return did not take the set-up on\n" << velkin->log().join(u'\n').toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The keyboard's way back when home closes, under every window manager, twm
// among them.
class VelkinKeyboardBackTest : public VelkinKeyboardFocusTest {
protected:
    // Home closes, and the other program has the keyboard again.
    void expectKeyboardBack(Velkin& velkin, const QString& other)
    {
        EXPECT_TRUE(velkin.waitForLine(QStringLiteral("Home closed")));
        EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == other; }, 10s))
            << "the keyboard is on " << XWindows::focused(*display).toStdString() << ", the other program's window is "
            << other.toStdString();
    }
};

// Escape closes home, opened with its shortcut over another program, and
// that program has the keyboard again.
TEST_P(VelkinKeyboardBackTest, EscapeClosesHomeAndTheProgramThatHadTheKeyboardHasItAgain)
{
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
    const QString other = startFrontProgram();
    ASSERT_FALSE(other.isEmpty());
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());

    pressKey(*display, QStringLiteral("Escape"));
    expectKeyboardBack(*velkin, other);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Home opened with its shortcut over another program and the pointer moved
// onto it (under twm, whose keyboard follows the pointer, to type there)
// through two typed turns, whose screenshots hide our windows: a click on
// the other program, the pointer moved back onto it, gives it the keyboard
// and closes home.
TEST_P(VelkinKeyboardBackTest, AClickOnTheOtherProgramClosesHome)
{
    std::unique_ptr<Velkin> velkin;
    QString other;
    QString home;
    ASSERT_NO_FATAL_FAILURE(openHomeOverAnotherProgram(velkin, other, home));
    // Bottom left, out of home's way.
    display->run(QStringLiteral("xdotool"), { QStringLiteral("windowmove"), QStringLiteral("--sync"), other,
        QStringLiteral("40"), QString::number(screenSize.height() - 300) });
    const QRect area = clientArea(other);
    pointAt(clientArea(home).center());
    // Twice, the window manager busy through the second screenshot.
    for (const bool busy : { false, true }) {
        const auto asked = askByKeys(QStringLiteral("Where is my file"), [&](const std::function<void()>& press) {
            const auto stalled = busy ? manager->stall() : nullptr;
            press();
            QTest::qWait(busy ? 1600 : 0);
        });
        ASSERT_TRUE(asked) << velkin->log().join(u'\n').toStdString();
        EXPECT_TRUE(runUntil([&] { return readFile(QStringLiteral("data/Velkin/chats.json")).count("It is in Documents.") == (busy ? 2 : 1); }, 20s));
    }
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Home closed"))) << velkin->log().join(u'\n').toStdString();

    pointAt(area.center());
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    expectKeyboardBack(*velkin, other);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Under a window manager whose keyboard follows the pointer (twm), which
// leaves the keyboard to the pointer's window as the pointer leaves a
// frame: home, under the pointer, types though it has not the X focus.
class VelkinPointerKeyboardTest : public VelkinKeyboardBackTest { };

// The pointer moved from home onto the other program gives that program
// the keyboard, and home closes with it, with no click.
TEST_P(VelkinPointerKeyboardTest, ThePointerTakingTheKeyboardToTheOtherProgramClosesHome)
{
    std::unique_ptr<Velkin> velkin;
    QString other;
    QString home;
    ASSERT_NO_FATAL_FAILURE(openHomeOverAnotherProgram(velkin, other, home));
    const QRect area = clientArea(other);
    pointAt(clientArea(home).center());
    // Once home has stopped asking for the keyboard after it opened.
    QTest::qWait(TestTime::milliseconds(3s));
    XWindows::focusPointersWindow(*display);
    // Longer than Qt waits before it counts the application inactive.
    QTest::qWait(1000);
    ASSERT_FALSE(velkin->log().contains(QStringLiteral("Home closed"))) << velkin->log().join(u'\n').toStdString();

    pointAt(area.center());
    expectKeyboardBack(*velkin, other);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The program under a compositing manager: Xfwm4's own, or xcompmgr beside
// Openbox.
class VelkinHeldCompositorTest : public VelkinKeyboardFocusTest {
protected:
    void SetUp() override
    {
        VelkinKeyboardFocusTest::SetUp();
        if (IsSkipped() || manager->composites())
            return;
        try {
            compositor = std::make_unique<CompositingManager>(*display);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    // Stops the compositing manager while the stall lives: the screen shows
    // what it drew last.
    std::unique_ptr<ProcessStall> holdCompositor() const { return compositor ? compositor->stall() : manager->stall(); }

    std::unique_ptr<CompositingManager> compositor;
};

// A question typed into home while the compositing manager is held from
// Return on, for less and for longer than the screenshot waits for it to
// draw the screen without our windows: the picture the server receives has
// none of home in it, either way.
TEST_P(VelkinHeldCompositorTest, ATypedTurnsScreenshotHasNoneOfHomeWhileTheCompositorIsHeld)
{
    std::unique_ptr<Velkin> velkin;
    QString other;
    QString home;
    ASSERT_NO_FATAL_FAILURE(openHomeOverAnotherProgram(velkin, other, home));
    const QRect homeArea = clientArea(home);

    for (const std::chrono::milliseconds held : { 300ms, 1600ms }) {
        SCOPED_TRACE(held.count());
        const auto asked = askByKeys(QStringLiteral("Where is my file"), [&](const std::function<void()>& press) {
            const auto stalled = holdCompositor();
            press();
            QTest::qWait(int(held.count()));
        });
        ASSERT_TRUE(asked) << velkin->log().join(u'\n').toStdString();
        const double ink = homeInkIn(*asked, homeArea);
        // Which way it went: the screen drawn again in time, or painted over.
        RecordProperty("homeInkHeld" + std::to_string(held.count()) + "ms", std::to_string(ink));
        RecordProperty("paintedOverAfterHeld" + std::to_string(held.count()) + "ms",
            int(velkin->log().filter(QStringLiteral("painted over in the screenshot")).size()));
        EXPECT_GE(ink, 0) << "no screenshot";
        EXPECT_LT(ink, 0.02) << "home is in the screenshot";
        // Home has the keyboard again before the next question.
        EXPECT_TRUE(runUntil([&] { return XWindows::focused(*display) == home; }, 10s));
    }

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// Home's shortcut while a window of ours over home has the keyboard: under
// Openbox and twm here, beside a compositing manager with the compositors.
class VelkinShortcutOverSettingsTest : public VelkinKeyboardFocusTest { };

TEST_P(VelkinShortcutOverSettingsTest, HomesShortcutOverTheSettingsLeavesThemTheKeyboard)
{
    pressHomesShortcutOverTheSettings();
}

TEST_P(VelkinHeldCompositorTest, HomesShortcutOverTheSettingsLeavesThemTheKeyboard)
{
    pressHomesShortcutOverTheSettings();
}

// Many turns in a row, which VELKIN_TEST_PROGRAM may run on the optimised
// build the user runs, and a loaded machine makes the more telling.
class VelkinManyTurnsTest : public VelkinKeyboardFocusTest { };

// Fifty questions typed into home in a row, in one chat, each answered in a
// stream of lines that the chat draws as they come, while the turn's
// screenshot hides and shows our windows: every one is answered, and the
// program quits cleanly after them.
TEST_P(VelkinManyTurnsTest, FiftyTypedTurnsInARowAreAllAnswered)
{
    QList<QByteArray> chunks;
    for (int line = 1; line <= 8; ++line) {
        chunks.append(R"(data: {"choices":[{"index":0,"delta":{"content":"Line )" + QByteArray::number(line)
            + R"( of the answer.\n"}}]})" "\n\n");
    }
    chunks.append("data: [DONE]\n\n");
    server->answer("POST", QStringLiteral("/v1/chat"), { .chunks = chunks, .chunkInterval = 40ms });
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    const auto answered = [this] { return readFile(QStringLiteral("data/Velkin/chats.json")).count("Line 8 of the answer."); };

    for (int turn = 1; turn <= 50; ++turn) {
        SCOPED_TRACE(turn);
        const auto asked = askByKeys(QStringLiteral("Question %1").arg(turn));
        ASSERT_TRUE(asked) << velkin->log().join(u'\n').toStdString();
        ASSERT_TRUE(runUntil([&] { return answered() >= turn || velkin->hasEnded(); }, 30s))
            << velkin->log().join(u'\n').toStdString();
        ASSERT_FALSE(velkin->hasEnded()) << velkin->log().join(u'\n').toStdString();
    }
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Home closed")));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// The text a chat sent to the model asked: the last part of its last
// message, which is the user's.
QString askedText(const ReceivedRequest& chat)
{
    const QJsonArray messages = QJsonDocument::fromJson(chat.body).object().value(u"messages").toArray();
    const QJsonValue content = messages.isEmpty() ? QJsonValue() : messages.last().toObject().value(u"content");
    if (content.isString())
        return content.toString();
    const QJsonArray parts = content.toArray();
    return parts.isEmpty() ? QString() : parts.last().toObject().value(u"text").toString();
}

// A hundred questions typed into home, each pressed once with Return as a
// user does, each answered in two sentences that are spoken clip by clip,
// the next question cutting the speech short: every Return sends exactly
// its own question, once; the program speaks through it all and quits
// cleanly.
TEST_P(VelkinManyTurnsTest, AHundredTypedTurnsAreEachSentOnceAndSpoken)
{
    server->answer("POST", QStringLiteral("/v1/voice/speech"),
        FakeAnswer { .headers = { { "Content-Type", "audio/mpeg" } }, .body = clip() });
    server->answer("POST", QStringLiteral("/v1/chat"),
        { .chunks = { R"(data: {"choices":[{"index":0,"delta":{"content":"Here is the answer. "}}]})" "\n\n",
              R"(data: {"choices":[{"index":0,"delta":{"content":"It has two sentences."}}]})" "\n\n",
              "data: [DONE]\n\n" },
            .chunkInterval = 40ms });
    auto velkin = launch();
    signIn(*velkin);
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: front app, input devices and hotkey")));
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    const auto answered = [this] { return readFile(QStringLiteral("data/Velkin/chats.json")).count("It has two sentences."); };
    const auto spoken = [this] {
        const QList<ReceivedRequest> requests = server->requests();
        return std::count_if(requests.begin(), requests.end(),
            [](const ReceivedRequest& request) { return request.path == u"/v1/voice/speech"; });
    };

    for (int turn = 1; turn <= 100; ++turn) {
        SCOPED_TRACE(turn);
        const QString question = QStringLiteral("Question %1").arg(turn);
        const qsizetype before = chatRequests().size();
        display->run(QStringLiteral("xdotool"), { QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), question });
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Return") });
        ASSERT_TRUE(runUntil([&] { return answered() >= turn || velkin->hasEnded(); }, 60s))
            << "the Return sent nothing; asked since: " << chatRequests().mid(before).size() << "\n"
            << velkin->log().join(u'\n').toStdString();
        ASSERT_FALSE(velkin->hasEnded()) << velkin->log().join(u'\n').toStdString();
        const QList<ReceivedRequest> asked = chatRequests().mid(before);
        ASSERT_EQ(asked.size(), 1);
        ASSERT_EQ(askedText(asked.first()), question);
    }
    EXPECT_GE(spoken(), 100);
    EXPECT_FALSE(velkin->log().contains(QStringLiteral("Home closed")));

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

const auto windowManagerName = [](const testing::TestParamInfo<WindowManagerKind>& info) { return toString(info.param); };

INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinWindowManagerTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited), windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinUnderEveryWindowManagerTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited, WindowManagerKind::Twm),
    windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinUnderAPlainWindowManagerTest, testing::Values(WindowManagerKind::Twm),
    windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinKeyboardFocusTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited), windowManagerName);
// Under Openbox, whose plain desktop shows as the root's colour (Xfwm4's
// compositor draws it black).
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinWithoutSharedMemoryTest, testing::Values(WindowManagerKind::Openbox),
    windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinFirstRunKeyboardTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Twm), windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinSettingsEscapeRaceTest, testing::Values(WindowManagerKind::Xfwm4Composited),
    windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinKeyboardBackTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited, WindowManagerKind::Twm),
    windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinPointerKeyboardTest, testing::Values(WindowManagerKind::Twm),
    windowManagerName);
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinShortcutOverSettingsTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Twm), windowManagerName);
INSTANTIATE_TEST_SUITE_P(Compositors, VelkinHeldCompositorTest,
    testing::Values(WindowManagerKind::Openbox, WindowManagerKind::Xfwm4Composited),
    [](const testing::TestParamInfo<WindowManagerKind>& info) {
        return info.param == WindowManagerKind::Openbox ? std::string("OpenboxAndXcompmgr") : toString(info.param);
    });
INSTANTIATE_TEST_SUITE_P(WindowManagers, VelkinManyTurnsTest, testing::Values(WindowManagerKind::Openbox), windowManagerName);

} // namespace
} // namespace velkin
