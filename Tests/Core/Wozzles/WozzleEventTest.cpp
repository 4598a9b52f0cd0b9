#include "Core/Wozzles/WozzleEvent.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

TEST(WozzleEventTest, EqualOnlyWithTheSameCaseAndPayload)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    using State = WozzleWork::State;
    EXPECT_EQ(WozzleEvent::started(a, WozzleRunOrigin::Typed), WozzleEvent::started(a, WozzleRunOrigin::Typed));
    EXPECT_NE(WozzleEvent::started(a, WozzleRunOrigin::Typed), WozzleEvent::started(a, WozzleRunOrigin::Voice));
    EXPECT_NE(WozzleEvent::started(a, WozzleRunOrigin::Typed), WozzleEvent::started(b, WozzleRunOrigin::Typed));
    EXPECT_NE(WozzleEvent::ended(a, State::Done), WozzleEvent::ended(a, State::Stopped));
    EXPECT_NE(WozzleEvent::started(a, WozzleRunOrigin::Typed), WozzleEvent::needsYou(a));
    EXPECT_EQ(WozzleEvent::needsYou(a).chatID(), a);
    EXPECT_EQ(WozzleEvent::started(b, WozzleRunOrigin::Routine).chatID(), b);
    EXPECT_EQ(WozzleEvent::ended(a, State::Failed).chatID(), a);
}

} // namespace
} // namespace velkin
