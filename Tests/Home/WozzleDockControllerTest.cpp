#include "Home/Dock/WozzleDockController.h"

#include "Core/Wozzles/WozzleChatFixture.h"
#include "Home/Dock/WozzleDockPanels.h"
#include "TestSupport/FakeClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace velkin {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

class FakePanels final : public WozzleDockPanels {
public:
    std::optional<QRectF> column;
    bool cardShown = false;
    QRectF card;
    double contentHeight = 200;
    int measurements = 0;
    int keyboardReleases = 0;

    void showColumn(const QRectF& frame) override { column = frame; }
    void hideColumn() override { column.reset(); }
    bool isCardShown() const override { return cardShown; }
    QRectF cardFrame() const override { return card; }
    void setCardFrame(const QRectF& frame) override { card = frame; }
    void showCard() override { cardShown = true; }
    void hideCard() override { cardShown = false; }
    double cardContentHeight() override
    {
        ++measurements;
        return contentHeight;
    }
    void releaseKeyboard() override { ++keyboardReleases; }
};

// A dock of three agents on a 1440 x 875 screen.
struct ControllerFixture {
    FakePanels panels;
    QList<Chat> agents { fixture::agentChat(), fixture::agentChat(), fixture::agentChat() };
    bool isVisible = true;
    bool isLocked = false;
    QPointF pointer { 100, 100 };
    int pointerReads = 0;
    // Whether the desktop reports the pointer's motion, the call it was
    // asked for, and where the pointer goes while it is asked, before the
    // desktop took the call.
    bool reportsMotion = false;
    std::function<void()> moved;
    std::optional<QPointF> movesWhileCalled;
    FakeClock clock;
    WozzleDockController controller { {
        .panels = panels,
        .clock = clock,
        .sleeper = clock,
        .dockedAgents = [this] { return agents; },
        .isVisible = [this] { return isVisible; },
        .isLocked = [this] { return isLocked; },
        .visibleFrame = [] { return QRectF(0, 0, 1440, 875); },
        .pointer =
            [this] {
                ++pointerReads;
                return pointer;
            },
        .callOnPointerMotion =
            [this](std::function<void()> call) {
                if (!reportsMotion)
                    return false;
                if (movesWhileCalled)
                    pointer = *std::exchange(movesWhileCalled, std::nullopt);
                moved = std::move(call);
                return true;
            },
    } };

    ControllerFixture() { controller.install(); }

    void pointAtFace(int index) { pointer = controller.dock().layout().faceCentre(index); }
};

TEST(WozzleDockControllerTest, TheColumnFollowsTheDockedAgentsAndThePointerIsReadOnlyWhileAnyIsDocked)
{
    ControllerFixture f;
    EXPECT_EQ(f.panels.column, QRectF(1362, 684, 66, 182.5));
    f.clock.advance(100ms);
    EXPECT_EQ(f.pointerReads, 2);

    f.agents.resize(1);
    f.controller.refresh();
    EXPECT_EQ(f.panels.column, QRectF(1362, 801, 66, 65.5));

    f.isVisible = false;
    f.controller.refresh();
    EXPECT_EQ(f.panels.column, std::nullopt);
    f.clock.advance(1s);
    EXPECT_EQ(f.pointerReads, 2);

    f.isVisible = true;
    f.controller.refresh();
    f.clock.advance(50ms);
    EXPECT_EQ(f.pointerReads, 3);
}

// The folded column has no face to hover: while no card is up the ticks go
// on without asking for the pointer; a card that shows over the fold (the
// listening one) and opening the column bring the reads back.
TEST(WozzleDockControllerTest, AFoldedDockWithNoCardLeavesThePointerAlone)
{
    ControllerFixture f;
    f.controller.dock().togglePill();
    f.clock.advance(1s);
    EXPECT_EQ(f.pointerReads, 0);

    f.controller.dock().setListeningChatID(f.agents[1].id);
    f.clock.advance(50ms);
    EXPECT_EQ(f.pointerReads, 1);
    f.controller.dock().setListeningChatID(std::nullopt);
    f.clock.advance(1s);
    ASSERT_FALSE(f.panels.cardShown);
    const int whileFolded = f.pointerReads;
    f.clock.advance(1s);
    EXPECT_EQ(f.pointerReads, whileFolded) << "the card window has gone";

    f.controller.dock().togglePill();
    f.clock.advance(50ms);
    EXPECT_EQ(f.pointerReads, whileFolded + 1);
}

// A dock that can change nothing from one tick to the next does not tick:
// where the desktop reports the pointer's motion, the open column under a
// resting pointer waits for its next motion, and a folded column with no
// card waits for a change of the dock.
TEST(WozzleDockControllerTest, ADockThatCanChangeNothingDoesNotTick)
{
    ControllerFixture f;
    f.reportsMotion = true;
    f.clock.advance(1s);
    EXPECT_FALSE(f.controller.isTicking());
    EXPECT_EQ(f.clock.pendingSleeps(), 0);
    ASSERT_TRUE(f.moved);

    f.pointAtFace(1);
    std::exchange(f.moved, nullptr)();
    f.clock.advance(50ms);
    EXPECT_TRUE(f.panels.cardShown);

    // Folded, the column has nothing to hover, whether the desktop reports
    // motion or not.
    f.reportsMotion = false;
    f.controller.dock().togglePill();
    f.clock.advance(1s);
    EXPECT_FALSE(f.panels.cardShown);
    EXPECT_FALSE(f.controller.isTicking());
    EXPECT_EQ(f.clock.pendingSleeps(), 0);
    const int folded = f.pointerReads;
    f.clock.advance(10s);
    EXPECT_EQ(f.pointerReads, folded);

    f.controller.dock().togglePill();
    EXPECT_TRUE(f.controller.isTicking());
}

// A motion before the desktop took the call is never reported: the look
// right after asking finds it, and the dock ticks on.
TEST(WozzleDockControllerTest, APointerThatMovedWhileTheDockAskedForItsMotionIsFollowed)
{
    ControllerFixture f;
    f.reportsMotion = true;
    f.movesWhileCalled = f.controller.dock().layout().faceCentre(1);
    f.clock.advance(1s);
    EXPECT_TRUE(f.panels.cardShown);
}

TEST(WozzleDockControllerTest, AShownCardIsPlacedBesideItsFaceOnThreeTicksAfterEachChange)
{
    ControllerFixture f;
    f.pointAtFace(1);
    f.clock.advance(50ms);
    EXPECT_TRUE(f.panels.cardShown);
    EXPECT_EQ(f.panels.card, QRectF(1074, 567, 304, 232));
    f.clock.advance(500ms);
    EXPECT_EQ(f.panels.measurements, 3);

    f.controller.dock().toggleHistory();
    f.clock.advance(500ms);
    EXPECT_EQ(f.panels.measurements, 6);
}

TEST(WozzleDockControllerTest, ATallCardBesideTheLastFaceStaysAboveTheBottomMargin)
{
    ControllerFixture f;
    f.panels.contentHeight = 900;
    f.pointAtFace(2);
    f.clock.advance(50ms);
    EXPECT_EQ(f.panels.card, QRectF(1074, -8, 304, 932));
}

TEST(WozzleDockControllerTest, TheCardStaysWhileThePointerIsInItsWindowAndItsWindowGoesAfterTheCard)
{
    ControllerFixture f;
    f.pointAtFace(0);
    f.clock.advance(50ms);
    // The window's transparent margin counts as the card.
    f.pointer = f.panels.card.topLeft() + QPointF(2, 2);
    f.clock.advance(2s);
    EXPECT_TRUE(f.controller.dock().shownCard());

    f.pointer = { 100, 100 };
    while (f.controller.dock().shownCard())
        f.clock.advance(50ms);
    f.clock.advance(WozzleDockController::cardHideDelay);
    EXPECT_TRUE(f.panels.cardShown);
    f.clock.advance(200ms);
    EXPECT_FALSE(f.panels.cardShown);
}

TEST(WozzleDockControllerTest, UndockingTheLastAgentTakesTheColumnAtOnceAndTheCardAfterTheDelay)
{
    ControllerFixture f;
    f.pointAtFace(0);
    f.clock.advance(50ms);
    f.agents.clear();
    f.controller.refresh();
    EXPECT_EQ(f.panels.column, std::nullopt);
    EXPECT_TRUE(f.panels.cardShown);
    f.clock.advance(WozzleDockController::cardHideDelay);
    EXPECT_FALSE(f.panels.cardShown);
}

TEST(WozzleDockControllerTest, LockingClosesTheCardAndEndingAReplyReleasesTheKeyboard)
{
    ControllerFixture f;
    WozzleDock& dock = f.controller.dock();
    f.pointAtFace(0);
    f.clock.advance(50ms);
    dock.typing(u"draft"_s, f.agents[0].id);
    dock.sendDraft(f.agents[0].id);
    EXPECT_EQ(f.panels.keyboardReleases, 1);

    f.isLocked = true;
    f.controller.refresh();
    EXPECT_EQ(dock.shownCard(), std::nullopt);
    f.clock.advance(1s);
    EXPECT_FALSE(f.panels.cardShown);
}

TEST(WozzleDockControllerTest, AnArrivingAgentHasItsSlotButNoCard)
{
    ControllerFixture f;
    f.controller.setArriving(f.agents[2].id, true);
    EXPECT_EQ(f.controller.slotCenter(f.agents[2].id), QPointF(1395, 717));
    EXPECT_EQ(f.controller.slotCenter(QUuid::createUuid()), std::nullopt);
    f.pointAtFace(2);
    f.clock.advance(200ms);
    EXPECT_FALSE(f.panels.cardShown);
    f.controller.setArriving(f.agents[2].id, false);
    f.clock.advance(50ms);
    EXPECT_TRUE(f.panels.cardShown);
}

} // namespace
} // namespace velkin
