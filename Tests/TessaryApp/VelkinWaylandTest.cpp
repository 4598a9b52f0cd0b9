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

    std::unique_ptr<WaylandSession> session;
};

// Qt's Wayland plugin is there to be chosen, and the program still asks
// for X11: its windows are Xwayland's, where stacking, shapes and the keys
// work as on an X11 desktop.
TEST_F(VelkinWaylandTest, VelkinIsAnX11ProgramOfXwaylandThoughQtCouldMakeItAWaylandOne)
{
    const QString waylandPlugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms/libqwayland-generic.so");
    ASSERT_TRUE(QFile::exists(waylandPlugin)) << "qt6-wayland is not installed: " << waylandPlugin.toStdString();
    auto velkin = launch();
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

} // namespace
} // namespace velkin
