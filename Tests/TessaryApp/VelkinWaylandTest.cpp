#include "VelkinProgramTest.h"

#include "TestSupport/WaylandSession.h"

#include <QLibraryInfo>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program in a Wayland session as a GNOME desktop starts one: mutter
// with Xwayland, WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland set, Qt's
// Wayland plugin installed, and no platform named by the user.
class VelkinWaylandTest : public VelkinProgramTest {
protected:
    void SetUp() override
    {
        VelkinProgramTest::SetUp();
        if (IsSkipped())
            return;
        try {
            session = std::make_unique<WaylandSession>(environment, QSize(1280, 720));
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
        environment = session->environment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    }

    // The X windows of `velkin` on Xwayland.
    QStringList xWindowsOf(const Velkin& velkin) const
    {
        try {
            return QString::fromLatin1(session->run(QStringLiteral("xdotool"),
                                           { QStringLiteral("search"), QStringLiteral("--pid"), QString::number(velkin.pid()) }))
                .split(u'\n', Qt::SkipEmptyParts);
        } catch (const TestEnvironmentError&) {
            return {}; // xdotool fails when it finds nothing
        }
    }

    // Runs xdotool on Xwayland; its output, or nothing when it fails (as
    // it does when a search finds nothing).
    QByteArray xdotool(const QStringList& arguments) const
    {
        try {
            return session->run(QStringLiteral("xdotool"), arguments);
        } catch (const TestEnvironmentError&) {
            return {};
        }
    }

    // Signs in on the sign-in card, Return pressed on it through Xwayland
    // until the browser is asked for the sign-in page, whose link comes back
    // through a second launch.
    void signInOnXwayland(Velkin& velkin)
    {
        QString state;
        ASSERT_TRUE(runUntil([&] {
            const QString card = QString::fromLatin1(
                xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("^Velkin intro$") }))
                                     .split(u'\n', Qt::SkipEmptyParts)
                                     .value(0);
            if (!card.isEmpty()) {
                xdotool({ QStringLiteral("windowactivate"), QStringLiteral("--sync"), card });
                xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
            }
            return waitUntil([&] {
                for (const QByteArray& page : readFile(QStringLiteral("opened")).split('\n')) {
                    const QUrl url(QString::fromUtf8(page));
                    if (url.path() == u"/v1/auth/google/start")
                        state = QUrlQuery(url).queryItemValue(QStringLiteral("state"));
                }
                return !state.isEmpty();
            }, 1s);
        }, 30s)) << velkin.log().join(u'\n').toStdString();
        EXPECT_EQ(forward(QStringLiteral("velkin://signed-in?state=%1&ticket=TK").arg(state)), 0);
        ASSERT_TRUE(velkin.waitForLine(QStringLiteral("Signed in again")));
    }

    // Home opened by a second launch; a question typed into it and Return
    // pressed, again until a chat reaches the server (keys that come before
    // home has the keyboard are lost); the chat, or none.
    std::optional<ReceivedRequest> askInHome(Velkin& velkin, const QString& question)
    {
        EXPECT_EQ(launch()->waitForExit(30s), 0);
        if (!velkin.waitForLine(homeOpened))
            return std::nullopt;
        std::optional<ReceivedRequest> asked;
        runUntil([&] {
            const QString home = QString::fromLatin1(xdotool({ QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                         QStringLiteral("--name"), QStringLiteral("^Velkin notch$") }))
                                     .split(u'\n', Qt::SkipEmptyParts)
                                     .value(0);
            if (!home.isEmpty())
                xdotool({ QStringLiteral("windowactivate"), QStringLiteral("--sync"), home });
            xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace") });
            xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), question });
            xdotool({ QStringLiteral("key"), QStringLiteral("Return") });
            return waitUntil([&] {
                const QList<ReceivedRequest> chats = chatRequests();
                if (!chats.isEmpty())
                    asked = chats.last();
                return asked.has_value();
            }, 5s);
        }, 60s);
        EXPECT_TRUE(asked) << velkin.log().join(u'\n').toStdString();
        return asked;
    }

    std::unique_ptr<WaylandSession> session;
};

// Qt's Wayland plugin is there to be chosen, and the program still asks
// for X11: its windows are Xwayland's, where stacking, shapes and the keys
// work as on an X11 desktop. The log names the session, what works in it,
// and which way the screen is captured.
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
    ASSERT_NO_FATAL_FAILURE(signInOnXwayland(*velkin));
    const std::optional<ReceivedRequest> chat = askInHome(*velkin, QStringLiteral("What is on my screen"));
    ASSERT_TRUE(chat);
    EXPECT_FALSE(chat->body.contains("data:image/jpeg")) << "a picture was sent as the screen";
    EXPECT_TRUE(chat->body.contains("The screen cannot be seen on this desktop: this turn has no screenshot"));
    EXPECT_TRUE(velkin->waitForLine(QRegularExpression(
        QStringLiteral("^The screen cannot be seen on this desktop; the turn goes on without a picture of it: .*"))));
    EXPECT_TRUE(velkin->waitForLine(QRegularExpression(
        QStringLiteral("^(The notch|Home) shows a notice: This Wayland desktop shows me no picture of it\\. .*"))));
}

} // namespace
} // namespace velkin
