/*
 * Checks the intro's model alone, without a flow or windows: when it signals a change, how it
 * passes events on, and what a reset clears.
 */
#include "Onboarding/Intro/IntroModel.h"
#include "TestSupport/QuickApplication.h"

#include <gtest/gtest.h>


namespace velkin {
namespace {

TEST(IntroModelTest, SettersTellOnlyRealChangesAndEventsAlwaysTell)
{
    ensureQuickApplication();
    IntroModel model;
    model.handle(IntroEvent::of(IntroEvent::Kind::Back)); // nobody listens yet: nothing happens
    int changed = 0;
    QObject::connect(&model, &IntroModel::changed, [&changed] { ++changed; });
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC);

    model.setHoveredSource(AttributionSource::Youtube);
    model.setHoveredSource(AttributionSource::Youtube);
    model.setStepStartedAt(at);
    model.setStepStartedAt(at);
    // Four calls but two signals: repeating a value already set stays silent.
    EXPECT_EQ(changed, 2);

    // Back has nowhere to go from the first step, so apply() returns false, yet it still signals
    // and the count goes from 2 to 3.
    EXPECT_FALSE(model.apply(IntroEvent::of(IntroEvent::Kind::Back)));
    EXPECT_EQ(changed, 3);

    QList<IntroEvent> sent;
    model.setSend([&sent](const IntroEvent& event) { sent << event; });
    model.handle(IntroEvent::pickSource(AttributionSource::Friend));
    EXPECT_EQ(sent, QList { IntroEvent::pickSource(AttributionSource::Friend) });
}

TEST(IntroModelTest, AResetStartsAFreshCard)
{
    ensureQuickApplication();
    IntroModel model;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(5000, Qt::UTC);
    // Moves the fields away from their starting values, so that each one the reset should clear
    // would show if it were left over.
    model.setBirthStart(at);
    model.setLaunchStart(at);
    model.setCardBuddyHidden(true);
    model.markAppeared(at);
    model.setHomeButtonHovered(true);
    model.setHoveredSource(AttributionSource::Other);
    model.apply(IntroEvent::of(IntroEvent::Kind::SignIn));

    // The new start lies nine seconds after the old stamps, so a stale time cannot pass for the
    // new one.
    model.reset(QStringLiteral("Hi, Oriel."), true, at.addSecs(9), true);
    EXPECT_EQ(model.progress(), IntroProgress::starting(true));
    EXPECT_EQ(model.greeting(), QStringLiteral("Hi, Oriel."));
    EXPECT_TRUE(model.reduceMotion());
    EXPECT_EQ(model.stepStartedAt(), at.addSecs(9));
    EXPECT_FALSE(model.blinkStart() || model.birthStart() || model.launchStart() || model.hoveredSource());
    EXPECT_FALSE(model.isCardBuddyHidden() || model.hasAppeared() || model.isHomeButtonHovered());
}

} // namespace
} // namespace velkin
