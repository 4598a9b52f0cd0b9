#include "VelkinProgramTest.h"

#include "Core/HomeLayout/ChatRowMenu.h"
#include "Core/HomeLayout/HomeInk.h"
#include "Core/HomeLayout/HomeLayout.h"
#include "Core/Stores/ChatStore.h"
#include "Core/Stores/FileChatArchive.h"
#include "Core/Support/SystemClock.h"
#include "Core/Support/SystemSleeper.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace velkin {
namespace {

// The neck the body hangs from on a screen without a menu bar, and the
// screen's 1280 x 800 less the margins home keeps from its edges and, in
// height, less that neck.
constexpr int neck = int(HomeLayout::fallbackMenuBarHeight);
constexpr QSize largestBody(1280 - 2 * int(HomeLayout::screenMargin), 800 - 2 * int(HomeLayout::screenMargin) - neck);
const QSize smallestBody = HomeLayout::minimumBodySize.toSize();
const QSize defaultBody = HomeLayout::bodySize.toSize();

// A colour of home's palette, "#RRGGBB", as the screen reader gives it.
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
            << ::testing::PrintToString(this->body()) << velkin->log().join(u'\n').toStdString();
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

    void click(QPoint point, int button = 1) const
    {
        pointAt(point);
        display->run(QStringLiteral("xdotool"), { QStringLiteral("click"), QString::number(button) });
    }

    // The frame of the first control of `role` that reads `text`; empty for
    // none.
    static QRect frameOf(const QList<ShownText>& shown, QStringView role, QStringView text)
    {
        for (const ShownText& item : shown) {
            if (item.role == role && item.text == text)
                return item.frame;
        }
        return {};
    }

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
        QTest::qWait(TestTime::milliseconds(150ms));
        display->run(QStringLiteral("xdotool"), { QStringLiteral("mouseup"), QStringLiteral("1") });
    }

    // Drags from the point `from` gives at each try by `by` until `done`
    // holds, up to three times: a drag the program missed (it may take the
    // press late under load) is made again. Whether `done` came to hold.
    bool dragUntil(const std::function<QPoint()>& from, QPoint by, const std::function<bool()>& done) const
    {
        for (int time = 0; time < 3; ++time) {
            drag(from(), by);
            if (waitUntil(done, 5s))
                return true;
        }
        return false;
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
        // Escape is pressed again while home stays open.
        const qsizetype closes = velkin.log().count(QStringLiteral("Home closed"));
        QElapsedTimer pressed;
        ASSERT_TRUE(runUntil([&] {
            if (velkin.log().count(QStringLiteral("Home closed")) > closes)
                return true;
            if (!pressed.isValid() || pressed.hasExpired(3000)) {
                display->run(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("Escape") });
                pressed.start();
            }
            return false;
        }, 15s)) << velkin.log().join(u'\n').toStdString();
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

    // The right side dragged far in stops at the smallest width; the bottom
    // dragged far up at the smallest height.
    ASSERT_TRUE(dragUntil([&] { return QPoint(body().right() - 3, body().center().y()); }, QPoint(-300, 40),
        [&] { return body().size() == QSize(smallestBody.width(), defaultBody.height()); }))
        << ::testing::PrintToString(body());
    EXPECT_NEAR(body().center().x(), 640, 1) << "centred under the notch";
    ASSERT_TRUE(dragUntil([&] { return QPoint(body().center().x(), body().bottom() - 3); }, QPoint(30, -300),
        [&] { return body().size() == smallestBody; })) << ::testing::PrintToString(body());
    ASSERT_TRUE(runUntil([&] { return storedSize() == smallestBody; }, 5s)) << preference(QStringLiteral("homeSize")).toString().toStdString();

    // The bottom-right corner dragged out grows both ways, twice as much
    // across as the pointer moved, since both sides move. It is dragged again
    // only while home has not changed at all, so that it never grows twice.
    ASSERT_TRUE(dragUntil([&] { return QPoint(body().right() - 7, body().bottom() - 7); }, QPoint(40, 60),
        [&] { return body().size() != smallestBody; })) << ::testing::PrintToString(body());
    ASSERT_TRUE(runUntil([&] { return body().width() > smallestBody.width() && body().height() > smallestBody.height(); },
        10s)) << ::testing::PrintToString(body());
    ASSERT_TRUE(runUntil([&] { return storedSize() && storedSize() == body().size(); }, 5s))
        << ::testing::PrintToString(body()) << " stored " << ::testing::PrintToString(storedSize());
    const QSize grown = body().size();
    EXPECT_LE(grown.width(), smallestBody.width() + 80);
    EXPECT_LE(grown.height(), smallestBody.height() + 60);
    EXPECT_EQ((grown.width() - smallestBody.width()) % 2, 0);

    // The left side dragged out to the screen's edge (again, where the
    // pointer's first move took up too much of the way) stops at the screen
    // less its margins. The button let go outside home, beyond the edge it
    // dragged, ends the drag and is no click elsewhere: home stays open.
    ASSERT_TRUE(dragUntil([&] { return QPoint(body().left() + 3, body().center().y()); }, QPoint(-body().left() - 3, 0),
        [&] { return body().width() == largestBody.width(); })) << ::testing::PrintToString(body());
    EXPECT_EQ(body().left(), int(HomeLayout::screenMargin));
    ASSERT_TRUE(runUntil([&] { return storedSize() == QSize(largestBody.width(), grown.height()); }, 5s))
        << ::testing::PrintToString(storedSize());
    const QSize kept(largestBody.width(), grown.height());
    EXPECT_FALSE(happensWithin([&] { return body().size() != kept; }, 1s))
        << ::testing::PrintToString(body()) << velkin->log().join(u'\n').toStdString();

    ASSERT_NO_FATAL_FAILURE(reopen(*velkin));
    EXPECT_TRUE(runUntil([&] { return body().size() == kept; }, 10s)) << ::testing::PrintToString(body());

    velkin->signal(SIGTERM);
    ASSERT_EQ(velkin->waitForExit(), 0);
    velkin = startWithHome(kept, false);

    // A double click on the bottom goes back to the default size and forgets
    // the stored one; made again while home keeps its size.
    QElapsedTimer clicked;
    EXPECT_TRUE(runUntil([&] {
        if (body().size() == defaultBody)
            return true;
        if (!clicked.isValid() || clicked.hasExpired(3000)) {
            pointAt(QPoint(body().center().x(), body().bottom() - 3));
            display->run(QStringLiteral("xdotool"),
                { QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("1") });
            clicked.start();
        }
        return false;
    }, 15s)) << ::testing::PrintToString(body());
    EXPECT_TRUE(runUntil([&] { return !storedSize(); }, 5s)) << ::testing::PrintToString(storedSize());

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
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    auto velkin = startWithHome(defaultBody);

    // Found as a screen reader finds them: the first row's Delete in the
    // menu that its secondary click opens at the pointer, then the
    // question's Delete button. A click that shows nothing within a while
    // (the program may have missed it) is made again: the row clicked again
    // while its menu does not show, the menu's Delete while the question
    // does not.
    ScreenReader reader(*bus, velkin->pid());
    const QRect shown = body();
    const QPoint row(shown.left() + 150, shown.top() + int(HomeLayout::listTop + HomeLayout::rowPitch / 2));
    QList<ShownText> last;
    QElapsedTimer clicked;
    const auto question = [&] {
        return std::any_of(last.begin(), last.end(), [](const ShownText& text) { return text.text == u"Delete this chat?"; });
    };
    ASSERT_TRUE(runUntil([&] {
        last = reader.texts(shown);
        if (question() && !frameOf(last, u"AXButton", u"Delete").isEmpty())
            return true;
        if (clicked.isValid() && !clicked.hasExpired(3000))
            return false;
        const QRect item = frameOf(last, u"AXMenuItem", ChatRowMenu::label(ChatRowMenu::Action::Delete));
        if (item.isEmpty())
            click(row, 3);
        else
            click(item.center());
        clicked.start();
        return false;
    }, 40s)) << texts(last) << velkin->log().join(u'\n').toStdString();
    EXPECT_TRUE(holds("First chat") && holds("Second chat")) << "asking deletes nothing";

    clicked.invalidate();
    EXPECT_TRUE(runUntil([&] {
        if (holds("First chat") != holds("Second chat"))
            return true;
        if (clicked.isValid() && !clicked.hasExpired(3000))
            return false;
        last = reader.texts(shown);
        if (const QRect button = frameOf(last, u"AXButton", u"Delete"); !button.isEmpty() && question())
            click(button.center());
        clicked.start();
        return false;
    }, 30s)) << chats().toStdString() << texts(last);

    velkin->signal(SIGTERM);
    EXPECT_EQ(velkin->waitForExit(), 0);
    EXPECT_NE(holds("First chat"), holds("Second chat")) << chats().toStdString();
}

} // namespace
} // namespace velkin
