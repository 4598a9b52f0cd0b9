#include "Home/Chat/ChatScroller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velkin {
namespace {

const QDateTime start(QDate(2026, 3, 7), QTime(9, 0), Qt::UTC);

// The list's place from 0 to 100, `elapsed` milliseconds into a glide:
// following a reply takes 0.2 s, the jump button and a message asked for
// 0.25 s, both easing out; with less motion the list is there at once.
TEST(ChatScrollerTest, AGlideEasesOutOverTheLengthItsReasonTakes)
{
    using Reason = ChatScroller::Reason;
    struct Case {
        Reason reason;
        bool reduceMotion;
        int elapsed;
        double y;
        bool gliding;
    };
    const Case cases[] = {
        { Reason::Follow, false, 0, 0, true },
        { Reason::Follow, false, 100, 87.5, true },
        { Reason::Follow, false, 200, 100, false },
        { Reason::Jump, false, 125, 87.5, true },
        { Reason::Jump, false, 200, 99.2, true },
        { Reason::Jump, false, 250, 100, false },
        { Reason::Request, false, 125, 87.5, true },
        { Reason::Request, false, 400, 100, false },
        { Reason::Follow, true, 0, 100, false },
        { Reason::Jump, true, 0, 100, false },
    };
    for (const Case& c : cases) {
        ChatScroller scroller;
        scroller.setReduceMotion(c.reduceMotion);
        scroller.setNow(start);
        QSignalSpy landed(&scroller, &ChatScroller::landed);
        scroller.glide(0, 100, c.reason);
        scroller.setNow(start.addMSecs(c.elapsed));
        const std::string row = QStringLiteral("%1 %2 at %3 ms")
                                    .arg(int(c.reason))
                                    .arg(c.reduceMotion ? u"less motion" : u"")
                                    .arg(c.elapsed)
                                    .toStdString();
        EXPECT_NEAR(scroller.y(), c.y, 0.1) << row;
        EXPECT_EQ(scroller.isGliding(), c.gliding) << row;
        // Landing is told once, and only at the end of a glide that ran.
        EXPECT_EQ(landed.count(), !c.gliding && !c.reduceMotion ? 1 : 0) << row;
    }
}

TEST(ChatScrollerTest, ANewGlideTurnsFromWhereTheListIsAndAStoppedOneNeverLands)
{
    ChatScroller scroller;
    scroller.setNow(start);
    scroller.glide(0, 100, ChatScroller::Reason::Follow);
    scroller.setNow(start.addMSecs(100));
    // The reply grew: on from where the list stands to the new bottom.
    scroller.glide(scroller.y(), 200, ChatScroller::Reason::Follow);
    EXPECT_NEAR(scroller.y(), 87.5, 0.1);
    scroller.setNow(start.addMSecs(200));
    EXPECT_NEAR(scroller.y(), 87.5 + 112.5 * 0.875, 0.1);
    EXPECT_TRUE(scroller.isGliding());

    QSignalSpy landed(&scroller, &ChatScroller::landed);
    scroller.stop();
    const double stoppedAt = scroller.y();
    scroller.setNow(start.addMSecs(500));
    EXPECT_EQ(scroller.y(), stoppedAt);
    EXPECT_FALSE(scroller.isGliding());
    EXPECT_EQ(landed.count(), 0);
}

} // namespace
} // namespace velkin
