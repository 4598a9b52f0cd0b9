#include "VelkinProgramTest.h"

#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

namespace velkin {
namespace {

// The screen's 1280 x 800 less the margins home keeps from its edges, and
// the neck the body hangs from on a screen without a menu bar.
constexpr int neck = int(HomeLayout::fallbackMenuBarHeight);
constexpr QSize largestBody(1280 - 2 * int(HomeLayout::screenMargin), 800 - 2 * int(HomeLayout::screenMargin));
const QSize smallestBody = HomeLayout::minimumBodySize.toSize();
const QSize defaultBody = HomeLayout::bodySize.toSize();

// A colour of home's palette, "#RRGGBB", as the screen reader gives it.
quint32 rgbOf(QStringView hex)
{
    return hex.mid(1).toUInt(nullptr, 16);
}

// Home in the running program, driven with xdotool as a user drives it: the
// program signed in, home opened by a second launch.
class VelkinHomeTest : public VelkinNotchTest {
protected:
    // Starts the program, signs in (unless the keyring kept the session of
    // an earlier run) and opens home; returns once home stands at `body`.
    std::unique_ptr<Velkin> startWithHome(const QSize& body, bool signsIn = true)
    {
        auto velkin = launch();
        if (signsIn)
            signIn(*velkin);
        else
            EXPECT_TRUE(velkin->waitForLine(QStringLiteral("Start-up: model connection warmed")));
        EXPECT_EQ(launch()->waitForExit(10s), 0);
        EXPECT_TRUE(velkin->waitForLine(homeOpened));
        EXPECT_TRUE(runUntil([&] { return this->body().size() == body; }, 10s))
            << testing::PrintToString(this->body()) << velkin->log().join(u'\n').toStdString();
        // The window takes its size at once; the body grows into it from the
        // middle, and its handles take the pointer once it has. Its edges
        // are read above the middle, clear of the companion, which draws over
        // home beside a pointer left on a side's handle.
        const XScreenReader screen(*display);
        const auto shows = [&](QPoint point, QStringView ink) { return screen.pixel(point) == rgbOf(ink); };
        EXPECT_TRUE(runUntil([&] {
            const QRect shown = this->body();
            const int y = shown.center().y() - 90;
            return shows(QPoint(shown.left() + 6, y), HomeInk::sidebar) && shows(QPoint(shown.right() - 6, y), HomeInk::content);
        }, 10s));
        return velkin;
    }

    // Home's body on screen: the notch window below its neck.
    QRect body() const { return notchFrame().adjusted(0, neck, 0, 0); }

    // Drags with the first button from `from` by `by`, in small steps, as a
    // hand does: the window follows the pointer while the drag goes on.
    void drag(QPoint from, QPoint by) const
    {
        pointAt(from);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("mousedown"), QStringLiteral("1") });
        constexpr int steps = 12;
        for (int step = 1; step <= steps; ++step)
            pointAt(from + by * step / steps);
        // A hand holds still a moment before it lets go, and the window
        // follows the last move before the release ends the drag.
        QTest::qWait(150);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), QStringLiteral("1") });
    }

    // The body size the program stored, if any.
    std::optional<QSize> storedSize() const
    {
        const QJsonArray size = preference(QStringLiteral("homeSize")).toArray();
        if (size.size() != 2)
            return std::nullopt;
        return QSize(size[0].toInt(), size[1].toInt());
    }

    // Closes home with Escape and opens it again with a second launch.
    void reopen(Velkin& velkin)
    {
        const qsizetype closes = velkin.log().count(QStringLiteral("Home closed"));
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
        ASSERT_TRUE(runUntil([&] { return velkin.log().count(QStringLiteral("Home closed")) > closes; }, 10s))
            << velkin.log().join(u'\n').toStdString();
        const qsizetype opens = velkin.log().filter(homeOpened).size();
        EXPECT_EQ(launch()->waitForExit(10s), 0);
        ASSERT_TRUE(runUntil([&] { return velkin.log().filter(homeOpened).size() > opens; }, 10s))
            << velkin.log().join(u'\n').toStdString();
    }
};

// The sides and the bottom resize home within its limits (no smaller than
// its minimum, no larger than the screen less its margins), centred under
// the notch; the corner grows both ways; the size a drag ends at is stored,
// and home opens at it again, after closing and after a restart. A double
// click on a handle goes back to the default size.
TEST_F(VelkinHomeTest, TheHandlesResizeHomeWithinItsLimitsAndTheSizeIsKeptAcrossReopeningAndARestart)
{
    auto velkin = startWithHome(defaultBody);
    QRect shown = body();

    // The right side dragged far in stops at the smallest width; the bottom
    // dragged far up at the smallest height.
    drag(QPoint(shown.right() - 3, shown.center().y()), QPoint(-300, 40));
    ASSERT_TRUE(runUntil([&] { return body().size() == QSize(smallestBody.width(), defaultBody.height()); }, 10s))
        << testing::PrintToString(body());
    EXPECT_NEAR(body().center().x(), 640, 1) << "centred under the notch";
    shown = body();
    drag(QPoint(shown.center().x(), shown.bottom() - 3), QPoint(30, -300));
    ASSERT_TRUE(runUntil([&] { return body().size() == smallestBody; }, 10s)) << testing::PrintToString(body());
    ASSERT_TRUE(runUntil([&] { return storedSize() == smallestBody; }, 5s)) << preference(QStringLiteral("homeSize")).toString().toStdString();

    // The bottom-right corner dragged out grows both ways, twice as much
    // across as the pointer moved, since both sides move.
    shown = body();
    drag(QPoint(shown.right() - 7, shown.bottom() - 7), QPoint(40, 60));
    ASSERT_TRUE(runUntil([&] { return body().width() > smallestBody.width() && body().height() > smallestBody.height(); },
        10s)) << testing::PrintToString(body());
    ASSERT_TRUE(runUntil([&] { return storedSize() && storedSize() == body().size(); }, 5s))
        << testing::PrintToString(body()) << " stored " << testing::PrintToString(storedSize());
    const QSize grown = body().size();
    EXPECT_LE(grown.width(), smallestBody.width() + 80);
    EXPECT_LE(grown.height(), smallestBody.height() + 60);
    EXPECT_EQ((grown.width() - smallestBody.width()) % 2, 0);

    // The left side dragged out to the screen's edge (again, where the
    // pointer's first move took up too much of the way) stops at the screen
    // less its margins. The button let go outside home, beyond the edge it
    // dragged, ends the drag and is no click elsewhere: home stays open.
    const auto widest = [&] { return body().width() == largestBody.width(); };
    for (int time = 0; time < 3; ++time) {
        shown = body();
        drag(QPoint(shown.left() + 3, shown.center().y()), QPoint(-shown.left() - 3, 0));
        if (QTest::qWaitFor(widest, 5000))
            break;
    }
    ASSERT_TRUE(widest()) << testing::PrintToString(body());
    EXPECT_EQ(body().left(), int(HomeLayout::screenMargin));
    ASSERT_TRUE(runUntil([&] { return storedSize() == QSize(largestBody.width(), grown.height()); }, 5s))
        << testing::PrintToString(storedSize());
    const QSize kept(largestBody.width(), grown.height());
    EXPECT_FALSE(QTest::qWaitFor([&] { return body().size() != kept; }, 1000))
        << testing::PrintToString(body()) << velkin->log().join(u'\n').toStdString();

    ASSERT_NO_FATAL_FAILURE(reopen(*velkin));
    EXPECT_TRUE(runUntil([&] { return body().size() == kept; }, 10s)) << testing::PrintToString(body());

    velkin->signal(SIGTERM);
    ASSERT_EQ(velkin->waitForExit(), 0);
    velkin = startWithHome(kept, false);

    // A double click on the bottom goes back to the default size and forgets
    // the stored one.
    shown = body();
    pointAt(QPoint(shown.center().x(), shown.bottom() - 3));
    display->run(QStringLiteral("xdotool"),
        { QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1") });
    EXPECT_TRUE(runUntil([&] { return body().size() == defaultBody; }, 10s)) << testing::PrintToString(body());
    EXPECT_TRUE(runUntil([&] { return !storedSize(); }, 5s)) << testing::PrintToString(storedSize());

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
}

// A chat deleted through its row's menu and the question that follows goes
// from the chats file; the other chat stays.
TEST_F(VelkinHomeTest, AChatDeletedThroughItsConfirmationLeavesTheChatsFile)
{
    const QString data = scratch.filePath(QStringLiteral("data/Velkin"));
    QDir().mkpath(data);
    {
        SystemClock clock;
        SystemSleeper sleeper;
        ChatStore chats({ nullptr, clock, sleeper });
        chats.appendUser(QStringLiteral("First chat"), ChatTurnTarget::newChat());
        chats.appendUser(QStringLiteral("Second chat"), ChatTurnTarget::newChat());
        FileChatArchive(data).save(chats.chats());
    }
    const auto chats = [this] { return readFile(QStringLiteral("data/Velkin/chats.json")); };
    const auto holds = [&](const char* title) { return chats().contains(title); };
    ASSERT_TRUE(holds("First chat") && holds("Second chat")) << chats().toStdString();
    auto velkin = startWithHome(defaultBody);

    // The first row's menu opens at the pointer; Down five times marks its
    // last item, Delete, which is clicked where the mark shows.
    const QRect shown = body();
    const QPoint row(shown.left() + 150, shown.top() + int(HomeLayout::listTop + HomeLayout::rowPitch / 2));
    pointAt(row);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("3") });
    const XScreenReader screen(*display);
    const auto isMenu = [&](QPoint point) { return Glow::of(screen.pixel(point)).value() > 200; };
    // Right of its items' names.
    constexpr int beside = 170;
    ASSERT_TRUE(runUntil([&] { return isMenu(row + QPoint(beside, 6)); }, 10s));
    for (int item = 0; item < 5; ++item)
        display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Down") });
    // The mark has reached the last item once no plain item shows below it.
    QPoint markTop;
    QPoint markBottom;
    ASSERT_TRUE(runUntil([&] {
        markTop = markBottom = {};
        for (QPoint point = row + QPoint(beside, 2); point.y() < row.y() + 300; point.ry() += 2) {
            const Glow ink = Glow::of(screen.pixel(point));
            if (ink.blue > ink.red + 60) {
                if (markTop.isNull())
                    markTop = point;
                markBottom = point;
            } else if (!markTop.isNull() && isMenu(point)) {
                return false;
            }
        }
        return !markTop.isNull();
    }, 10s));
    pointAt((markTop + markBottom) / 2);
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });

    // The question's red Delete.
    QPoint button;
    ASSERT_TRUE(runUntil([&] {
        for (int y = shown.center().y() - 160; y < shown.center().y() + 160; y += 8) {
            for (int x = shown.left() + 300; x < shown.right() - 100; x += 8) {
                if (screen.pixel(QPoint(x, y)) == rgbOf(HomeInk::deleteFill)) {
                    button = QPoint(x, y);
                    return true;
                }
            }
        }
        return false;
    }, 10s)) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(holds("First chat") && holds("Second chat")) << "asking deletes nothing";
    pointAt(button + QPoint(4, 4));
    display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QStringLiteral("1") });
    EXPECT_TRUE(runUntil([&] { return holds("First chat") != holds("Second chat"); }, 10s)) << chats().toStdString();

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
    EXPECT_NE(holds("First chat"), holds("Second chat")) << chats().toStdString();
}

} // namespace
} // namespace velkin
