#include "VelkinProgramTest.h"

#include "TestSupport/WaylandSession.h"

#include <QRect>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The program in a GNOME Wayland session with two screens side by side:
// mutter with two virtual monitors and Xwayland.
class VelkinWaylandScreensTest : public VelkinProgramTest {
protected:
    void SetUp() override
    {
        VelkinProgramTest::SetUp();
        if (IsSkipped())
            return;
        try {
            startWaylandSession(QSize(1280, 720), 2);
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    // The frames of the shown windows titled `title`, on Xwayland, as the
    // compositor placed them (rootless Xwayland keeps each X window where
    // its surface is).
    QList<QRect> framesOf(const QString& title) const
    {
        QList<QRect> frames;
        try {
            const QStringList windows = QString::fromLatin1(desktop().run(QStringLiteral("xdotool"),
                { QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), u'^' + title + u'$' }))
                                            .split(u'\n', Qt::SkipEmptyParts);
            for (const QString& window : windows) {
                QMap<QString, int> shell;
                const QString geometry = QString::fromLatin1(desktop().run(QStringLiteral("xdotool"),
                    { QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window }));
                for (const QString& line : geometry.split(u'\n', Qt::SkipEmptyParts))
                    shell.insert(line.section(u'=', 0, 0), line.section(u'=', 1).toInt());
                frames.append(QRect(shell.value(QStringLiteral("X")), shell.value(QStringLiteral("Y")),
                    shell.value(QStringLiteral("WIDTH")), shell.value(QStringLiteral("HEIGHT"))));
            }
        } catch (const TestEnvironmentError&) {
            // xdotool fails when it finds nothing, or a window went under it.
        }
        std::sort(frames.begin(), frames.end(), [](QRect a, QRect b) { return a.x() < b.x(); });
        return frames;
    }
};

// Each screen has its notch at the top centre, without a frame, and its
// overlay over the whole of it.
TEST_F(VelkinWaylandScreensTest, UnderMutterThePillIsAtTheTopCentreOfEachScreen)
{
    auto velkin = launch();
    ASSERT_TRUE(velkin->waitForLine(QStringLiteral("Notch windows: 2"))) << velkin->log().join(u'\n').toStdString();
    const QList<QRect> expected { QRect(550, 0, 180, 32), QRect(1280 + 550, 0, 180, 32) };
    QList<QRect> notches;
    EXPECT_TRUE(waitUntil([&] { return (notches = framesOf(QStringLiteral("Velkin notch"))) == expected; }, 20s))
        << ::testing::PrintToString(notches) << "\n" << velkin->log().join(u'\n').toStdString();
    EXPECT_EQ(framesOf(QStringLiteral("Velkin overlay")), (QList<QRect> { QRect(0, 0, 1280, 720), QRect(1280, 0, 1280, 720) }));
}

} // namespace
} // namespace velkin
