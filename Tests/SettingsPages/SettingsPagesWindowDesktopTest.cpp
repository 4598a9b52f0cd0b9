#include "SettingsPages/SettingsPagesWindow.h"

#include "TestSupport/TestProcess.h"
#include "TestSupport/TestTime.h"
#include "TestSupport/XServer.h"
#include "TestSupport/XWindows.h"

#include <gtest/gtest.h>

#include <memory>

using namespace std::chrono_literals;

namespace velkin {
namespace {

// The settings window's child program on a private X server of 1280 x 800.
class SettingsPagesWindowDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            server = std::make_unique<XServer>(QSize(1280, 800));
            QProcessEnvironment environment = server->environment();
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            host = std::make_unique<TestProcess>(QStringLiteral(SETTINGS_DESKTOP_HOST), QStringList(), environment);
            ASSERT_EQ(host->readLine(20s), "ready") << host->errorOutput().toStdString();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    // The child quits when its input ends, which lets it remove its settings
    // folder; the signal a leftover child gets would leave the folder behind.
    void TearDown() override
    {
        if (host) {
            host->process().closeWriteChannel();
            host->process().waitForFinished(TestTime::milliseconds(5s));
        }
    }

    QByteArray ask(const QByteArray& line)
    {
        host->process().write(line + '\n');
        return host->readLine(10s);
    }

    // The window can be remapped as the desktop places it, so the list can
    // be empty for a moment after it showed: ask again rather than read an
    // empty list.
    QStringList windows() const { return XWindows::shown(*server, SettingsPagesWindow::title()); }

    bool waitForWindows(qsizetype count) const
    {
        return waitUntil([&] { return windows().size() == count; }, 10s);
    }

    bool waitForState(const QByteArray& state)
    {
        return waitUntil([&] { return ask("state") == state; }, 10s);
    }

    void xdotool(const QStringList& arguments) const { server->run(QStringLiteral("xdotool"), arguments); }

    // Clicks a point of the window given in its own points.
    void click(const QString& window, QPoint point) const
    {
        xdotool({ QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
            QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1") });
    }

    std::unique_ptr<XServer> server;
    std::unique_ptr<TestProcess> host;
};

TEST_F(SettingsPagesWindowDesktopTest, OneWindowOpensOnThePageAskedForFitsTheScreenAndShowsAnotherPageOnAClick)
{
    ASSERT_EQ(ask("open voice"), "done");
    ASSERT_TRUE(waitForWindows(1));
    ASSERT_EQ(ask("open general"), "done");
    EXPECT_FALSE(happensWithin([&] { return windows().size() > 1; }, 1s));
    const QStringList shown = windows();
    ASSERT_EQ(shown.size(), 1);
    const QRect frame = XWindows::frame(*server, shown.first());
    EXPECT_TRUE(QRect(0, 0, 1280, 800).contains(frame)) << ::testing::PrintToString(frame);
    EXPECT_GE(frame.width(), SettingsPagesWindow::minimumSize.width());
    EXPECT_GE(frame.height(), SettingsPagesWindow::minimumSize.height());

    // The sidebar's Cursor row, then the General page's quick peek switch.
    click(shown.first(), QPoint(114, 410));
    EXPECT_TRUE(waitForState("cursor 1 1")) << ask("state").toStdString();
    click(shown.first(), QPoint(114, 174));
    ASSERT_TRUE(waitForState("general 1 1"));
}

// Ctrl+W closes the window, and so does Escape where nothing over the page
// takes it; closed, the window keeps no control with the keyboard, and it
// opens again.
TEST_F(SettingsPagesWindowDesktopTest, ControlWAndEscapeCloseTheWindowAndItOpensAgain)
{
    for (const QString& key : { QStringLiteral("ctrl+w"), QStringLiteral("Escape") }) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_EQ(ask("open dictation"), "done");
        ASSERT_TRUE(waitForWindows(1));
        QString window;
        ASSERT_TRUE(waitUntil([&] { return !(window = windows().value(0)).isEmpty(); }, 10s));
        // No window manager runs: the window is given the keyboard directly,
        // and the keys go where the keyboard is.
        xdotool({ QStringLiteral("windowfocus"), window });
        ASSERT_TRUE(waitUntil([&] {
            xdotool({ QStringLiteral("key"), QStringLiteral("Tab") });
            return ask("focus") != "none";
        }, 10s));
        xdotool({ QStringLiteral("key"), key });
        EXPECT_TRUE(waitForWindows(0));
        EXPECT_TRUE(waitForState("dictation 0 1"));
        EXPECT_EQ(ask("focus"), "none");
    }

    ASSERT_EQ(ask("open shortcuts"), "done");
    EXPECT_TRUE(waitForWindows(1));
    EXPECT_TRUE(waitForState("shortcuts 1 1"));
}

TEST_F(SettingsPagesWindowDesktopTest, TheBackButtonClosesTheWindow)
{
    ASSERT_EQ(ask("open agents"), "done");
    ASSERT_TRUE(waitForWindows(1));
    QString window;
    ASSERT_TRUE(waitUntil([&] { return !(window = windows().value(0)).isEmpty(); }, 10s));
    click(window, QPoint(45, 46));
    EXPECT_TRUE(waitForWindows(0));
    EXPECT_TRUE(waitForState("agents 0 1"));
}

} // namespace
} // namespace velkin
