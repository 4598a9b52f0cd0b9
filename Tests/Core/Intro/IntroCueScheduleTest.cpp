#include "Core/Intro/IntroCueSchedule.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velkin;

namespace {

IntroCue cue(double at, const char* page = nullptr)
{
    if (page)
        return { at, { IntroCueKind::Open { QString::fromUtf8(page) } } };
    return { at, { IntroCueKind::Point {} } };
}

} // namespace

// Each cue is handed out once, in order; going back hands out nothing until
// the furthest time is passed again, and nothing at or past the known end.
TEST(IntroCueScheduleTest, HandsOutEachCueOnceAsTimePassesIt)
{
    IntroCueSchedule schedule({ cue(5), cue(2, "https://a.example"), cue(0), cue(2, "https://b.example") });

    EXPECT_EQ(schedule.due(0, std::nullopt), (QList<IntroCue> { cue(0) }));
    EXPECT_EQ(schedule.due(2.5, std::nullopt),
        (QList<IntroCue> { cue(2, "https://a.example"), cue(2, "https://b.example") }));
    EXPECT_EQ(schedule.due(1, std::nullopt), QList<IntroCue>());
    EXPECT_EQ(schedule.reached(), 2.5);
    EXPECT_EQ(schedule.due(2.5, std::nullopt), QList<IntroCue>());
    EXPECT_EQ(schedule.due(std::nan(""), std::nullopt), QList<IntroCue>());
    EXPECT_EQ(schedule.reached(), 2.5);

    IntroCueSchedule ending = schedule;
    EXPECT_EQ(ending.due(6, 5.0), QList<IntroCue>());
    EXPECT_EQ(schedule.due(6, std::nullopt), (QList<IntroCue> { cue(5) }));
}
