/*
 * Pins the panel's animation timing by asking the model for its state at chosen moments. The model
 * gets a time with each change and each question, so no clock runs and moments can be read in any
 * order. The grow, the push and the close each have a shape or offset to read and an
 * animationEnd(), the moment after which nothing moves.
 */
#include "Onboarding/Permissions/PermissionPanelModel.h"

#include "Onboarding/OnboardingTestTime.h"

#include <gmock/gmock.h>

namespace velkin {
namespace {

const PanelShape full { QSizeF(420, 202), 1 };

TEST(PermissionPanelModelTest, GrowsOutOfTheBarUnlessMotionIsReduced)
{
    PermissionPanelModel model;
    // Before the first reset the end lies at the epoch, long past, so there is nothing to animate.
    EXPECT_EQ(model.animationEnd(), QDateTime::fromMSecsSinceEpoch(0, Qt::UTC));
    model.reset(PermissionPage::intro(), QSizeF(200, 32), false, start);
    EXPECT_EQ(model.shape(at(0)).size, QSizeF(200, 32));
    EXPECT_EQ(model.contentOpacity(at(0.05)), 0);
    EXPECT_EQ(model.shape(at(0.5)), full);
    EXPECT_EQ(model.animationEnd(), at(0.45));

    model.reset(PermissionPage::intro(), QSizeF(200, 32), true, start);
    EXPECT_EQ(model.shape(at(0)), full);
    EXPECT_EQ(model.contentOpacity(at(0)), 1);
}

TEST(PermissionPanelModelTest, OnlyAPushSlidesAndOnlyForItsLength)
{
    PermissionPanelModel model;
    model.reset(PermissionPage::intro(), std::nullopt, false, start);
    const auto step = PermissionPage::step(PermissionKind::Accessibility, StepPhase::Ask);
    model.show(step, PanelTransition::Push, at(1));
    EXPECT_EQ(model.outgoingPage(), PermissionPage::intro());
    ASSERT_TRUE(model.push(at(1.07)));
    // 0.875 × 290 = 253.75, what a cubic ease-out has covered at half its time: 1 - 0.5³ = 0.875.
    EXPECT_DOUBLE_EQ(model.push(at(1.07))->outgoingOffset, -253.75);
    EXPECT_FALSE(model.push(at(1.14)));
    // The end lies 0.05 seconds beyond the slide, which is already over at 1.14.
    EXPECT_EQ(model.animationEnd(), at(1.19));

    model.show(PermissionPage::step(PermissionKind::Accessibility, StepPhase::Waiting), PanelTransition::InPlace, at(2));
    EXPECT_EQ(model.outgoingPage(), std::nullopt);
    EXPECT_FALSE(model.push(at(2)));
}

TEST(PermissionPanelModelTest, HoldsStillThenShrinksAtTheClose)
{
    for (const bool reduceMotion : { false, true }) {
        PermissionPanelModel model;
        model.reset(PermissionPage::allSet(), std::nullopt, reduceMotion, start);
        model.setCloseStartedAt(at(1));
        const PanelShape gone { QSizeF(0, 0), 0 };
        // Reduced motion drops the hold and the shrink but not the length: the panel is gone at
        // once, yet the end stays 0.5 seconds after the start in both cases.
        EXPECT_EQ(model.shape(at(1.19)), reduceMotion ? gone : full);
        EXPECT_EQ(model.shape(at(1.2)).size.width(), reduceMotion ? 0 : 415);
        EXPECT_EQ(model.shape(at(1.45)), gone);
        EXPECT_EQ(model.animationEnd(), at(1.5));
    }
}

} // namespace
} // namespace velkin
