#include "SettingsPages/PageScroll.h"
#include "SettingsPages/ShakeOffset.h"
#include "SettingsPages/SwitchKnob.h"
#include "SharedUI/FrameClock.h"
#include "TestSupport/FakeClock.h"
#include "TestSupport/QuickApplication.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace velkin {
namespace {

using namespace std::chrono_literals;

// The settings' motions on a window clock that the test moves: each runs
// from the moment of its change, not from the clock's last frame.
class SettingsMotionItemsTest : public ::testing::Test {
protected:
    // Before the members: the fake clock would make a plain application.
    static void SetUpTestSuite() { ensureQuickApplication(); }

    // Moves virtual time and draws the frame there.
    void advance(std::chrono::milliseconds step)
    {
        clock.advance(step);
        frames.tick();
    }

    FakeClock clock;
    FrameClock frames { clock };
};

TEST_F(SettingsMotionItemsTest, ASwitchSlidesFromWhereItIsToItsNewSide)
{
    SwitchKnob knob;
    knob.setClock(&frames);
    knob.setOn(true);
    EXPECT_EQ(knob.travel(), 1) << "the first value is where it starts";
    // The clock's last frame is long past: the slide starts at the change.
    clock.advance(10s);
    knob.setOn(false);
    EXPECT_EQ(knob.travel(), 1);
    advance(75ms);
    EXPECT_NEAR(knob.travel(), 0.125, 1e-9);
    knob.setOn(true);
    advance(75ms);
    EXPECT_NEAR(knob.travel(), 0.125 + 0.875 * 0.875, 1e-9) << "turned back half way, it eases back from there";
    advance(100ms);
    EXPECT_EQ(knob.travel(), 1);

    SwitchKnob still;
    still.setOn(false);
    still.setOn(true);
    EXPECT_EQ(still.travel(), 1) << "without a clock it is on its new side at once";
}

TEST_F(SettingsMotionItemsTest, ARowShakesOnceForEachNewRefusal)
{
    ShakeOffset shake;
    shake.setClock(&frames);
    shake.setCount(2);
    EXPECT_EQ(shake.offset(), 0) << "refusals before the view was made do not shake it";
    clock.advance(5s);
    shake.setCount(3);
    advance(25ms);
    EXPECT_NEAR(shake.offset(), 6, 1e-6);
    advance(50ms);
    EXPECT_NEAR(shake.offset(), -6, 1e-6);
    advance(300ms);
    EXPECT_EQ(shake.offset(), 0);
    shake.setCount(0);
    advance(25ms);
    EXPECT_EQ(shake.offset(), 0) << "a count that falls is no refusal";
}

TEST_F(SettingsMotionItemsTest, APageGlidesToTheSettingAndSaysWhenItIsThere)
{
    PageScroll glide;
    glide.setClock(&frames);
    QSignalSpy arrived(&glide, &PageScroll::arrived);
    clock.advance(1s);
    glide.scroll(100, 500);
    EXPECT_EQ(glide.position(), 100);
    advance(150ms);
    EXPECT_NEAR(glide.position(), 300, 1e-6);
    EXPECT_EQ(arrived.count(), 0);
    advance(200ms);
    EXPECT_EQ(glide.position(), 500);
    EXPECT_EQ(arrived.count(), 1);

    glide.scroll(500, 0);
    advance(100ms);
    glide.stop();
    QSignalSpy moved(&glide, &PageScroll::positionChanged);
    advance(300ms);
    EXPECT_EQ(moved.count(), 0) << "the user took over: the page is left alone";
    EXPECT_EQ(arrived.count(), 1);
}

} // namespace
} // namespace velkin
