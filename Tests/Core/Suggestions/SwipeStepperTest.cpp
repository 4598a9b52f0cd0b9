#include "Core/Suggestions/SwipeStepper.h"

#include <gtest/gtest.h>

namespace velkin {
namespace {

struct Event {
    double dx;
    bool start = false;
    bool end = false;
};

// The steps a run of scroll events gives.
std::vector<int> steps(SwipeStepper& stepper, std::initializer_list<Event> events)
{
    std::vector<int> taken;
    for (const Event& event : events) {
        if (const auto step = stepper.feed(event.dx, event.start, event.end))
            taken.push_back(*step);
    }
    return taken;
}

TEST(SwipeStepperTest, AGestureStepsOnceWhenItsDeltasReachFortyPointsEitherWay)
{
    SwipeStepper stepper;
    EXPECT_EQ(steps(stepper, { { -10, true }, { -20 }, { -10 }, { -30 }, { 0, false, true } }),
        std::vector<int> { +1 });
    EXPECT_EQ(steps(stepper, { { 25, true }, { 15 }, { 60 }, { 0, false, true } }), std::vector<int> { -1 });
    EXPECT_EQ(steps(stepper, { { 20, true }, { -10 }, { 29.9, false, true } }), std::vector<int> {});
    EXPECT_EQ(stepper, SwipeStepper {});
}

TEST(SwipeStepperTest, AStartForgetsWhatTheEarlierGestureLeft)
{
    SwipeStepper stepper;
    // A gesture whose end never came.
    EXPECT_EQ(steps(stepper, { { -50, true }, { -50 } }), std::vector<int> { +1 });
    EXPECT_EQ(steps(stepper, { { -39, true }, { -1, false, true } }), std::vector<int> { +1 });
    // The end clears after answering, so one event can start, step and end.
    EXPECT_EQ(steps(stepper, { { 45, true, true } }), std::vector<int> { -1 });
    EXPECT_EQ(stepper, SwipeStepper {});
}

} // namespace
} // namespace velkin
