#include "Home/Dock/DockPanelWindow.h"
#include "Home/Dock/WozzleDockController.h"
#include "Home/Notch/NotchWindow.h"

#include "Computer/DriverCopy.h"
#include "Core/Coordinates/CoordinateMapper.h"
#include "Core/HomeLayout/GeometryPrinters.h"
#include "Core/Wozzles/WozzleDockLayout.h"
#include "TestSupport/CompositingManager.h"
#include "TestSupport/SessionBus.h"
#include "TestSupport/TestProcess.h"
#include "TestSupport/XScreenReader.h"
#include "TestSupport/XServer.h"
#include "TestSupport/XWindows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace velkin {
namespace {

// The dock's child program (two docked agents, the notch, the ask to allow an
// app action and the computer driver) on a private desktop of one 1280 x 800
// screen with the accessibility bus, as a user's session has it.
class DockDesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            x = std::make_unique<XServer>(QSize(1280, 800));
            bus = std::make_unique<SessionBus>(SessionBus::Accessibility::On, x->environment());
            environment = bus->environment(x->environment());
            environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
            environment.insert(u"QT_QUICK_BACKEND"_s, u"software"_s);
            environment.insert(u"QT_LINUX_ACCESSIBILITY_ALWAYS_ON"_s, u"1"_s);
            environment.remove(u"NO_AT_BRIDGE"_s);
            host = std::make_unique<TestProcess>(QStringLiteral(DOCK_DESKTOP_HOST), QStringList(), environment);
            ASSERT_EQ(host->readLine(20s), "ready") << host->errorOutput().toStdString();
        } catch (const TestEnvironmentError& error) {
            GTEST_SKIP() << error.what();
        }
    }

    QByteArray ask(const QByteArray& command, std::chrono::milliseconds limit = 30s)
    {
        host->process().write(command + '\n');
        return host->readLine(limit);
    }

    QList<QRect> frames(const QString& title) const { return XWindows::shownFrames(*x, title); }

    bool waitForFrames(const QString& title, qsizetype count) const
    {
        return waitUntil([&] { return frames(title).size() == count; }, 10s);
    }

    // The first shown window of `title`: a window can be remapped as it is
    // placed, and missing from the list for a moment after it showed.
    QRect firstFrame(const QString& title) const
    {
        QRect frame;
        waitUntil([&] { return !(frame = frames(title).value(0)).isEmpty(); }, 10s);
        return frame;
    }

    void pointAt(QPoint point) const
    {
        x->run(u"xdotool"_s, { u"mousemove"_s, QString::number(point.x()), QString::number(point.y()) });
    }

    void clickAt(QPoint point) const
    {
        pointAt(point);
        x->run(u"xdotool"_s, { u"click"_s, u"1"_s });
    }

    // The Allow button's centre, in X's space.
    QPoint allowButton()
    {
        const QList<QByteArray> words = ask("allow").split(' ');
        return words.size() == 2 ? QPoint(words[0].toInt(), words[1].toInt()) : QPoint(-1, -1);
    }

    // The dock's rules on this screen (global points, y up), in X's space.
    static WozzleDockLayout layout() { return { QRectF(0, 0, 1280, 800), 2, false }; }
    static QPointF inX(const QPointF& global) { return CoordinateMapper::desktopFromGlobal(global, screen); }
    static QRect inX(const QRectF& global) { return CoordinateMapper::desktopFromGlobal(global, screen).toRect(); }

    static constexpr QRectF screen { 0, 0, 1280, 800 };
    std::unique_ptr<XServer> x;
    std::unique_ptr<SessionBus> bus;
    QProcessEnvironment environment;
    std::unique_ptr<TestProcess> host;
};

TEST_F(DockDesktopTest, TheColumnHangsBesideTheNotchAFaceUnderThePointerOpensItsCardAndTheAskTakesAClick)
{
    ASSERT_TRUE(waitForFrames(NotchWindow::title(), 1));
    ASSERT_TRUE(waitForFrames(DockPanelWindow::dockTitle(), 1));
    const QRect notch = firstFrame(NotchWindow::title());
    const QRect column = firstFrame(DockPanelWindow::dockTitle());
    EXPECT_EQ(column, inX(layout().columnFrame())) << ::testing::PrintToString(column);
    EXPECT_FALSE(column.intersects(notch)) << ::testing::PrintToString(notch);
    for (const QString& window : XWindows::shown(*x, DockPanelWindow::dockTitle())) {
        const QByteArray states = x->run(u"xprop"_s, { u"-id"_s, window, u"_NET_WM_STATE"_s });
        EXPECT_TRUE(states.contains("_NET_WM_STATE_ABOVE")) << states.toStdString();
    }

    // The card opens beside the face the pointer rests on, level with its
    // top; its height is the card's own.
    pointAt(inX(layout().faceCentre(1)).toPoint());
    ASSERT_TRUE(waitForFrames(DockPanelWindow::dockTitle(), 2)) << host->errorOutput().toStdString();
    const QRect card = firstFrame(DockPanelWindow::dockTitle());
    const double margin = WozzleDockController::cardMargin;
    const QRect rule = inX(layout().cardFrame(1, 0).adjusted(-margin, -margin, margin, margin));
    EXPECT_EQ(card.topLeft(), rule.topLeft()) << ::testing::PrintToString(card);
    EXPECT_EQ(card.width(), rule.width());

    EXPECT_EQ(ask("ask"), "done");
    ASSERT_TRUE(waitForFrames(DockPanelWindow::approvalTitle(), 1));
    const QPoint allow = allowButton();
    ASSERT_TRUE(firstFrame(DockPanelWindow::approvalTitle()).contains(allow)) << allow.x() << ' ' << allow.y();
    clickAt(allow);
    EXPECT_EQ(host->readLine(10s), "answer allow");
}

// On a bare X server nothing composites, and the clear parts of the dock's
// windows would show black boxes around the faces and the card. There the
// windows are cut to what they draw; under a compositing manager they are
// whole, and a manager that crashes gives the cuts back.
TEST_F(DockDesktopTest, WithoutACompositingManagerTheDockShowsOnlyItsFacesAndItsCard)
{
    constexpr quint32 rootColour = 0x3366CC;
    x->run(u"xsetroot"_s, { u"-solid"_s, u"#3366cc"_s });
    const XScreenReader screen(*x);
    const QRect column = inX(layout().columnFrame());
    const QPoint face = inX(layout().faceCentre(1)).toPoint();
    ASSERT_TRUE(waitForFrames(DockPanelWindow::dockTitle(), 1));
    // Drawn first: before then the corner shows the desktop anyway.
    const QPoint pill = inX(layout().pillCentre()).toPoint();
    EXPECT_TRUE(waitUntil([&] { return screen.pixel(face) != rootColour && screen.pixel(pill) != rootColour; }, 10s))
        << std::hex << screen.pixel(face) << ' ' << screen.pixel(pill);
    // The column's corner lies outside the pill and the faces.
    EXPECT_TRUE(waitUntil([&] { return screen.pixel(column.topLeft() + QPoint(2, 2)) == rootColour; }, 10s))
        << std::hex << screen.pixel(column.topLeft() + QPoint(2, 2));

    pointAt(face);
    ASSERT_TRUE(waitForFrames(DockPanelWindow::dockTitle(), 2));
    const QRect card = firstFrame(DockPanelWindow::dockTitle());
    // The window's margin (room for a shadow) shows the desktop; the card
    // shows in it.
    const QPoint margin = card.topLeft() + QPoint(4, 4);
    EXPECT_TRUE(waitUntil([&] { return screen.pixel(margin) == rootColour; }, 10s)) << std::hex << screen.pixel(margin);
    EXPECT_NE(screen.pixel(card.topLeft() + QPoint(60, 60)), rootColour);

    const auto shapes = [&] {
        QList<std::optional<QRect>> found;
        for (const QString& window : XWindows::shown(*x, DockPanelWindow::dockTitle()))
            found.append(screen.boundingShape(window.toUInt()));
        return found;
    };
    const auto allShaped = [&](bool shaped) {
        const auto found = shapes();
        return found.size() == 2
            && std::ranges::all_of(found, [&](const auto& shape) { return shape.has_value() == shaped; });
    };
    ASSERT_TRUE(allShaped(true));
    std::unique_ptr<CompositingManager> compositor;
    try {
        compositor = std::make_unique<CompositingManager>(*x);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    EXPECT_TRUE(waitUntil([&] { return allShaped(false); }, 10s)) << "the dock kept its cuts under a compositing manager";
    compositor->crash();
    EXPECT_TRUE(waitUntil([&] { return allShaped(true); }, 10s))
        << "the dock did not take its cuts back after the compositing manager crashed";
}

// The driver lives in the program that shows the ask, so the ask's windows
// are its own: an agent can neither name the program nor click through
// another app's window onto the ask lying over it.
TEST_F(DockDesktopTest, AnAgentCannotClickTheProgramsOwnAllowButTheUserCan)
{
    QProcessEnvironment gtk = environment;
    gtk.insert(u"GTK_A11Y"_s, u"atspi"_s);
    gtk.insert(u"GTK_CSD"_s, u"0"_s);
    std::unique_ptr<TestProcess> zenity;
    try {
        zenity = std::make_unique<TestProcess>(u"zenity"_s,
            QStringList { u"--entry"_s, u"--title=Zenity Question"_s, u"--text=Your name?"_s, u"--width=900"_s,
                u"--height=600"_s },
            gtk);
    } catch (const TestEnvironmentError& error) {
        GTEST_SKIP() << error.what();
    }
    ASSERT_TRUE(waitForFrames(u"Zenity Question"_s, 1));
    QByteArray size;
    ASSERT_TRUE(waitUntil([&] { return (size = ask("read zenity")).startsWith("size "); }, 20s)) << size.toStdString();
    const QRect window = firstFrame(u"Zenity Question"_s);

    EXPECT_EQ(ask("apps"), "own not listed");
    EXPECT_TRUE(ask("click-own").startsWith("refused ")) << host->errorOutput().toStdString();

    // The ask shows below and right of the pointer, over the app.
    pointAt(window.topLeft() + QPoint(40, 40));
    EXPECT_EQ(ask("ask"), "done");
    ASSERT_TRUE(waitForFrames(DockPanelWindow::approvalTitle(), 1));
    const QPoint allow = allowButton();
    ASSERT_TRUE(window.contains(allow)) << ::testing::PrintToString(window);

    const QList<QByteArray> pixels = size.split(' ');
    ASSERT_EQ(pixels.size(), 3);
    const double scale = pixels[1].toDouble() / window.width();
    const QPoint pixel = ((allow - window.topLeft()).toPointF() * scale).toPoint();
    const QByteArray refusal = ask("click zenity " + QByteArray::number(pixel.x()) + ' ' + QByteArray::number(pixel.y()));
    EXPECT_EQ(refusal, "refused " + DriverCopy::pointCovered(u"zenity"_s).toUtf8());

    // Nothing was answered: the user's own click is the first answer.
    clickAt(allow);
    EXPECT_EQ(host->readLine(10s), "answer allow");
}

} // namespace
} // namespace velkin
