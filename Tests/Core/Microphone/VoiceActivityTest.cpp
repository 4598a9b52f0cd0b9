#include "Core/Microphone/VoiceActivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace velkin {
namespace {

using Event = VoiceActivity::Event;

VoiceActivity::TimePoint activityAt(double seconds)
{
    return VoiceActivity::TimePoint(std::chrono::microseconds(std::llround(seconds * 1e6)));
}

// Feeds (seconds, level) samples and gives every event with its time.
std::vector<std::pair<double, Event>> run(VoiceActivity& activity, const std::vector<std::pair<double, double>>& samples)
{
    std::vector<std::pair<double, Event>> events;
    for (const auto& [seconds, level] : samples) {
        // Whole microseconds, so that 6 × 0.05 reads as 0.3.
        if (const auto event = activity.update(level, activityAt(seconds)))
            events.emplace_back(std::round(seconds * 1e6) / 1e6, *event);
    }
    return events;
}

// A detector that has heard silence, so its threshold is the lowest one.
VoiceActivity quietRoom()
{
    VoiceActivity activity;
    activity.update(0, activityAt(-1));
    return activity;
}

// Samples every 0.05 s in [from, to), all at one level.
std::vector<std::pair<double, double>> steady(double from, double to, double level)
{
    std::vector<std::pair<double, double>> samples;
    for (int i = 0; from + i * 0.05 < to - 1e-9; ++i)
        samples.emplace_back(from + i * 0.05, level);
    return samples;
}

std::vector<std::pair<double, double>> operator+(std::vector<std::pair<double, double>> a,
    const std::vector<std::pair<double, double>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(VoiceActivityTest, TheThresholdIsThreeTimesTheFloorButNeverBelowTheLowest)
{
    const struct {
        double firstLevel;
        double level;
        bool starts;
    } cases[] = {
        // A first sample of 0.03 makes the threshold 0.09, and a level equal
        // to the threshold is quiet.
        { 0.03, 0.09, false },
        { 0.03, 0.0901, true },
        // 3 × 0.01 is below the lowest threshold, 0.04.
        { 0.01, 0.04, false },
        { 0.01, 0.0401, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.firstLevel << " then " << c.level);
        VoiceActivity activity;
        const auto events = run(activity, { { 0, c.firstLevel }, { 0.05, c.level }, { 0.15, c.level } });
        EXPECT_EQ(!events.empty(), c.starts);
    }
}

TEST(VoiceActivityTest, SpeechStartsAfterATenthOfASecondOfUnbrokenLoudness)
{
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> samples;
        std::vector<std::pair<double, Event>> events;
    } cases[] = {
        { "at the edge", { { 0, 0.5 }, { 0.0999, 0.5 } }, { { 0.0999, Event::Started } } },
        { "just short of it", { { 0, 0.5 }, { 0.0998, 0.5 } }, {} },
        { "too soon", { { 0, 0.5 }, { 0.05, 0.5 } }, {} },
        { "a quiet sample restarts the count",
            { { 0, 0.5 }, { 0.05, 0 }, { 0.1, 0.5 }, { 0.15, 0.5 }, { 0.2, 0.5 } }, { { 0.2, Event::Started } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VoiceActivity activity = quietRoom();
        EXPECT_EQ(run(activity, c.samples), c.events);
    }
}

TEST(VoiceActivityTest, SpeechIsSustainedByAnUnbrokenLoudRun)
{
    VoiceActivity steadyTalk = quietRoom();
    EXPECT_EQ(run(steadyTalk, steady(0, 1, 0.5)),
        (std::vector<std::pair<double, Event>> { { 0.1, Event::Started }, { 0.3, Event::Sustained } }));

    // A quiet sample breaks the run: it counts again from the next loud one.
    VoiceActivity brokenTalk = quietRoom();
    EXPECT_EQ(run(brokenTalk, steady(0, 0.2, 0.5) + steady(0.2, 0.25, 0) + steady(0.25, 1, 0.5)),
        (std::vector<std::pair<double, Event>> { { 0.1, Event::Started }, { 0.55, Event::Sustained } }));
}

TEST(VoiceActivityTest, SpeechEndsAfterEightTenthsOfQuietOrThirtySeconds)
{
    VoiceActivity activity = quietRoom();
    run(activity, steady(0, 1, 0.5));
    EXPECT_EQ(run(activity, { { 1.0, 0 }, { 1.7998, 0 } }), (std::vector<std::pair<double, Event>> {}));
    EXPECT_EQ(run(activity, { { 1.7999, 0 } }), (std::vector<std::pair<double, Event>> { { 1.7999, Event::Ended } }));
    EXPECT_FALSE(activity.isSpeaking());

    // A loud sample restarts the silence count.
    VoiceActivity interrupted = quietRoom();
    const auto events = run(interrupted, steady(0, 1, 0.5) + steady(1, 1.5, 0) + steady(1.5, 1.55, 0.5) + steady(1.55, 3, 0));
    EXPECT_EQ(events.back(), std::make_pair(2.35, Event::Ended));

    // A continuous loud stream ends thirty seconds after it started, and the
    // next utterance needs another tenth of a second.
    VoiceActivity monologue = quietRoom();
    const auto longEvents = run(monologue, steady(0, 30.3, 0.5));
    ASSERT_EQ(longEvents.size(), 4u);
    EXPECT_EQ(longEvents[2].second, Event::Ended);
    EXPECT_NEAR(longEvents[2].first, 30.1, 1e-9);
    EXPECT_EQ(longEvents[3].second, Event::Started);
    EXPECT_NEAR(longEvents[3].first, 30.25, 1e-9);
}

TEST(VoiceActivityTest, TheFloorDropsAtOnceAndClimbsSlowly)
{
    VoiceActivity activity;
    run(activity, steady(0, 2.05, 0.005) + steady(2.05, 4.05, 0.03));
    // The last quiet sample (2.0 s) is still inside the two-second window.
    EXPECT_DOUBLE_EQ(*activity.floor(), 0.005);

    std::vector<double> floors;
    for (int i = 0; i < 14; ++i) {
        activity.update(0.03, activityAt(4.05 + i * 0.05));
        floors.push_back(*activity.floor());
    }
    EXPECT_NEAR(floors.front(), 0.007, 1e-12);
    EXPECT_NEAR(floors[11], 0.029, 1e-12);
    EXPECT_DOUBLE_EQ(floors[12], 0.03);
    EXPECT_DOUBLE_EQ(floors.back(), 0.03);

    activity.update(0.001, activityAt(5));
    EXPECT_DOUBLE_EQ(*activity.floor(), 0.001);
}

TEST(VoiceActivityTest, SpeechNeverRaisesTheFloor)
{
    VoiceActivity activity = quietRoom();
    run(activity, steady(0, 5, 0.5));
    EXPECT_DOUBLE_EQ(*activity.floor(), 0);
}

TEST(VoiceActivityTest, ResetEndsSpeechSilentlyAndKeepsTheFloor)
{
    VoiceActivity activity = quietRoom();
    run(activity, steady(0, 0.2, 0.5));
    ASSERT_TRUE(activity.isSpeaking());

    activity.reset();
    EXPECT_FALSE(activity.isSpeaking());
    EXPECT_DOUBLE_EQ(*activity.floor(), 0);
    EXPECT_EQ(run(activity, steady(0.2, 0.3, 0.5)), (std::vector<std::pair<double, Event>> {}));
    EXPECT_EQ(run(activity, steady(0.3, 0.35, 0.5)),
        (std::vector<std::pair<double, Event>> { { 0.3, Event::Started } }));
}

} // namespace
} // namespace velkin
