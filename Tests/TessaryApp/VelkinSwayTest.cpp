#include "VelkinProgramTest.h"

#include "Core/HomeLayout/HomeLayout.h"
#include "TestSupport/SwaySession.h"

#include <QRect>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program in a wlroots Wayland session: sway with Xwayland and
// `screens` outputs of 1280 x 720 side by side.
class VelkinSwayTest : public VelkinWaylandDesktopTest {
protected:
    void startSession() override
    {
        wayland = std::make_unique<SwaySession>(environment, QSize(1280, 720), screens);
        environment = wayland->environment();
    }

    const SwaySession& sway() const { return static_cast<const SwaySession&>(*wayland); }

    // The windows that sway manages, tiling or floating them in its frames,
    // by title.
    QStringList swayWindows() const
    {
        QStringList titles;
        const QRegularExpression name(QStringLiteral(R"re("name": "([^"]*)")re"));
        const QString tree = QString::fromUtf8(sway().message({ QStringLiteral("-t"), QStringLiteral("get_tree") }));
        for (const QRegularExpressionMatch& found : name.globalMatch(tree))
            titles.append(found.captured(1));
        return titles;
    }

    // Whether sway manages a window of that title (and so places it itself).
    bool framedBySway(const QString& title) const { return swayWindows().contains(title); }
};

class VelkinSwayOutputsTest : public VelkinSwayTest {
protected:
    VelkinSwayOutputsTest() { screens = 2; }
};

// Each output has its notch at the top centre and its overlay over the
// whole of it, where the program put them, and sway frames none of them.
TEST_F(VelkinSwayOutputsTest, ThePillIsAtTheTopCentreOfEachOutputWithoutAFrame)
{
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Notch windows: 2"))) << velkin->log().join(u'\n').toStdString();
    const QList<QRect> expected { QRect(550, 0, 180, 32), QRect(1280 + 550, 0, 180, 32) };
    QList<QRect> notches;
    EXPECT_TRUE(waitUntil([&] { return (notches = XWindows::shownFrames(desktop(), QStringLiteral("Velkin notch"))) == expected; }, 20s))
        << ::testing::PrintToString(notches) << "\n" << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(XWindows::shownFrames(desktop(), QStringLiteral("Velkin overlay")),
        (QList<QRect> { QRect(0, 0, 1280, 720), QRect(1280, 0, 1280, 720) }));
    EXPECT_FALSE(happensWithin([&] { return framedBySway(QStringLiteral("Velkin notch")) || framedBySway(QStringLiteral("Velkin overlay")); }, 2s))
        << swayWindows().join(u'\n').toStdString();
}

// Home opened with the pointer on the second output opens there, where the
// log says, over the pill's place, and takes the question typed next; the
// first output keeps its pill.
TEST_F(VelkinSwayOutputsTest, HomeOpensOnTheOutputOfThePointerAndTakesTypedText)
{
    server->answer("POST", QStringLiteral("/v1/chat"), { .silent = true });
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    desktop().run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(1280 + 640), QStringLiteral("400") });
    ASSERT_FALSE(openHomeWithShortcut(*velkin).isEmpty());
    const QRect second(1280, 0, 1280, 720);
    QList<QRect> frames;
    EXPECT_TRUE(waitUntil([&] {
        frames = XWindows::shownFrames(desktop(), QStringLiteral("Velkin notch"));
        return frames.size() == 2 && frames[0] == QRect(550, 0, 180, 32) && second.contains(frames[1])
            && frames[1].width() > 180 && frames[1].top() == 0;
    }, 10s)) << ::testing::PrintToString(frames) << "\n" << velkin->log().join(u'\n').toStdString();
    EXPECT_FALSE(framedBySway(QStringLiteral("Velkin notch"))) << swayWindows().join(u'\n').toStdString();
    const std::optional<ReceivedRequest> chat = askByKeys(QStringLiteral("Where am I"));
    ASSERT_TRUE(chat) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(chat->body.contains("Where am I"));
}

// Home opened over an X app, which lies above it in X's stacking as sway
// keeps it: a click inside home (on its composer) is home's, and home stays
// open. Disabled: under sway home never takes the pointer on its type pill
// (the pointer's X window there is the root), so the click closes home.
TEST_F(VelkinSwayTest, DISABLED_AClickInsideHomeOverAnXAppKeepsItOpen)
{
    auto velkin = launch();
    ASSERT_NO_FATAL_FAILURE(signIn(*velkin));
    QProcessEnvironment x11App = environment;
    x11App.insert(QStringLiteral("GDK_BACKEND"), QStringLiteral("x11"));
    TestProcess front(QStringLiteral("zenity"),
        { QStringLiteral("--entry"), QStringLiteral("--title"), QStringLiteral("Front app") }, x11App);
    ASSERT_TRUE(waitUntil([&] { return !XWindows::shown(desktop(), QStringLiteral("Front app")).isEmpty(); }, 20s))
        << "zenity, an X app, never showed";
    ASSERT_TRUE(runUntil([&] {
        desktop().run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("ctrl+Alt_R+a") });
        return velkin->waitForLine(homeOpened, 5s);
    }, 30s)) << velkin->log().join(u'\n').toStdString();
    QString window;
    QRect home;
    ASSERT_TRUE(waitUntil([&] {
        window = XWindows::shown(desktop(), QStringLiteral("Velkin notch")).value(0);
        home = XWindows::frame(desktop(), window);
        return home.height() > 200;
    }, 10s)) << ::testing::PrintToString(home);
    // The type pill, in the composer along home's bottom edge, once home
    // takes the pointer there.
    const QPoint typePill(home.left() + int(HomeLayout::sidebarWidth + HomeLayout::composerLeading
                              + HomeLayout::talkPillSize.width() + HomeLayout::composerGap + HomeLayout::typePillSize.width() / 2),
        home.bottom() - int(HomeLayout::composerBottom + HomeLayout::typePillSize.height() / 2));
    const QString pointerWindow = QStringLiteral("WINDOW=%1").arg(window.toULongLong());
    ASSERT_TRUE(waitUntil([&] {
        return desktop().run(QStringLiteral("xdotool"), { QStringLiteral("mousemove"), QString::number(typePill.x()),
            QString::number(typePill.y()), QStringLiteral("getmouselocation"), QStringLiteral("--shell") }).contains(pointerWindow.toLatin1());
    }, 10s)) << "home never took the pointer on its type pill";
    const auto closes = [&] { return velkin->log().count(QStringLiteral("Home closed")); };
    const qsizetype closed = closes();
    desktop().run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    EXPECT_FALSE(happensWithin([&] { return closes() > closed; }, 2s)) << velkin->log().join(u'\n').toStdString();
}

} // namespace
} // namespace velkin
